#pragma once
#include "eng/Keypad.h"
#include "eng/Node.h"
#include "eng/Touch.h"

namespace eng {

enum class TouchMode { AllAtOnce, OneByOne };

// A node that can take touches and keys. Content size = the visible size;
// the anchor (0.5, 0.5, so scaling and rotation turn about the centre) is
// ignored for position. Touch registration happens when touch
// is on and the layer enters the running scene (before its children enter),
// and is undone on exit.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    ENG_CREATE_FUNC(Layer)
    Layer();
    ~Layer() override;
    bool init() override;

    // Default: AllAtOnce -> standard handler at the touch priority;
    // OneByOne -> targeted handler at the priority with the swallow flag.
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // Default 0; a registered layer registers again with the new value.
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return _touchPriority; }
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return _touchMode; }
    virtual void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return _swallowsTouches; }

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return _keypadEnabled; }

    void onEnter() override;
    void onExit() override;
    const char* kindName() const override { return "Layer"; }

protected:
    bool _touchEnabled = false;
    bool _keypadEnabled = false;
    bool _swallowsTouches = true;
    int _touchPriority = 0;
    TouchMode _touchMode = TouchMode::AllAtOnce;

private:
    void reregisterTouch();
};

class LayerColor : public Layer {
public:
    ENG_CREATE_FUNC(LayerColor)
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float w);
    void changeHeight(float h);
    void changeWidthAndHeight(float w, float h);
    void setBlendFunc(const BlendFunc& f) { _blendFunc = f; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    // Inside a render texture's pass, records its fill (with its blend).
    void draw() override;

    const char* kindName() const override { return "LayerColor"; }
    void describe(std::string& out) const override;

private:
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace eng
