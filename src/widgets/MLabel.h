#pragma once
// The text label of every screen: the engine's TrueType label with an
// optional drop shadow. With the shadow on, this label itself is the black
// shadow (opacity 150) and a front label one point up and right draws the
// text in its colour.
#include <string>

#include "eng/Label.h"

class MLabel : public eng::Label {
public:
    static constexpr uint8_t kShadowOpacity = 150;

    // Dimensions (0, 0), centred, top-aligned.
    static MLabel* create(const std::string& text, const std::string& font, float size);
    static MLabel* create(const std::string& text, const std::string& font, float size, const eng::Size& dimensions,
                          eng::TextHAlignment hAlign);
    static MLabel* create(const std::string& text, const std::string& font, float size, const eng::Size& dimensions,
                          eng::TextHAlignment hAlign, eng::TextVAlignment vAlign);
    ~MLabel() override;

    void setString(const std::string& text) override;
    // Without shadow: the label's colour. With shadow: the text's (front
    // label's) colour; the shadow stays as it is.
    void setColor(const eng::Color3B& color) override;
    void setVisible(bool visible) override;

    // Turns the shadow on; the colour argument is not used (callers pass
    // black). The text starts white.
    void createShadowLabel(const eng::Color3B& unused = eng::Color3B::BLACK);
    // Turns it off; the label takes the text's colour again.
    void removeShadowLabel();
    void setShadowOpacity(int opacity);
    void setShadowColor(const eng::Color3B& color);

    bool isShadowOn() const { return mShadowOn; }
    eng::Label* getFrontLabel() const { return mFront; }
    // The colour the text is drawn in (the front label's with the shadow on).
    eng::Color3B textColor() const;

    const char* kindName() const override { return "MLabel"; }

private:
    eng::Label* mFront = nullptr;  // child while the shadow is on
    int mShadowOpacity = 0;
    bool mShadowOn = false;
};
