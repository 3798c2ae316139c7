/*
 * Draws a sprite through a shader program that each sprite builds for itself. Texture
 * initialisation runs the base class first and then initProgram(), and draw() makes that program
 * current before handing over to the base drawing. listenBackToForeground() runs the same build
 * again.
 */
#include "widgets/MGraySprite.h"

#include "eng/DrawRecorder.h"
#include "widgets/WidgetMath.h"

MGraySprite* MGraySprite::create() { return eng::createAutoreleased<MGraySprite>(); }

MGraySprite* MGraySprite::createWithTexture(eng::Texture2D* texture, const eng::Rect& rect) {
    MGraySprite* s = new MGraySprite();
    if (s->initWithTexture(texture, rect, false)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool MGraySprite::initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated) {
    if (!eng::Sprite::initWithTexture(texture, rect, rotated)) return false;
    initProgram();
    return true;
}

void MGraySprite::initProgram() {
    eng::GLProgram* p = new eng::GLProgram();
    p->initWithVertexShaderByteArray(eng::kPositionTextureColorVert, widgetmath::greyFragmentShader());
    // Attribute locations have to be bound before link(), because GL applies them at link time.
    // updateUniforms() comes after it, since uniform locations exist only in a linked program.
    p->addAttribute(eng::kAttributeNamePosition, eng::kVertexAttrib_Position);
    p->addAttribute(eng::kAttributeNameColor, eng::kVertexAttrib_Color);
    p->addAttribute(eng::kAttributeNameTexCoord, eng::kVertexAttrib_TexCoords);
    p->link();
    p->updateUniforms();
    // What the fragment program above does, for the host's pictures.
    p->setTexelStage(&widgetmath::greyTexel);
    setShaderProgram(p);  // retains
    // Gives back the reference from new, so the sprite's own is the one that keeps the program
    // alive.
    p->release();
}

void MGraySprite::draw() {
    if (eng::GLProgram* p = getShaderProgram()) {
        p->use();
        p->setUniformsForBuiltins();
    }
    eng::Sprite::draw();
}

void MGraySprite::listenBackToForeground(eng::Ref*) {
    setShaderProgram(nullptr);
    initProgram();
}
