#pragma once
// The read-only item pop-up many screens open: an item of the item table by
// its id, or a temporary item (received, not yet in the pack) by its key.
// It shows the picture, name, description or equipment lines and the sell
// price; its close button is the only way out.
#include <string>
#include <vector>

#include "framework/LBase.h"

class MButton;
class MLabel;

class CCombineItemDes : public LBase {
public:
    static CCombineItemDes* create(int idOrKey, bool temporary);
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "CCombineItemDes"; }

    void btn_close_Callback(eng::Ref*);

    // What a test reads.
    const std::vector<MLabel*>& lines() const { return m_lines; }
    const std::string& pictureName() const { return m_picture; }
    MButton* closeButton() const { return m_close; }

private:
    CCombineItemDes(int idOrKey, bool temporary) : m_idOrKey(idOrKey), m_temporary(temporary) {}
    MLabel* addLine(const std::string& text, float size, float x, float y, const eng::Vec2& anchor,
                    const eng::Color3B& colour);
    void addCutLine(float y);

    int m_idOrKey;
    bool m_temporary;
    float x0 = 0, y0 = 0, w = 0;
    std::vector<MLabel*> m_lines;
    std::string m_picture;
    MButton* m_close = nullptr;
};
