#pragma once
// The confirmation of a legend's translation: the legend of the seek result
// it was opened for, what translating does, and the translate and cancel
// buttons. Translating sends c=qiutan/exHeart; its answer closes this
// screen, the seek result and the player seek.
#include "data/Records.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class CPlayerLegendTranslation : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet =
        "mainui/ScoutCenter/playerLegendTranslation/player_legend_translation_img.plist";

    // The seek result's player `index` (the default player outside it).
    static CPlayerLegendTranslation* create(int index);
    ~CPlayerLegendTranslation() override;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CPlayerLegendTranslation"; }

    void btn_translation_Callback(eng::Ref*);
    void btn_Close_Callback(eng::Ref*);
    void translation_Callback();

    const SPlayerBaseInfo& player() const { return mPlayer; }
    int index() const { return mIndex; }
    MButton* translateButton() const { return mTranslate; }
    MLabel* positionLabel() const { return mPosition; }
    MLabel* nameLabel() const { return mName; }

private:
    CPlayerLegendTranslation() = default;
    void setPlayerImage(eng::Node* panel, float x, float y);

    SPlayerBaseInfo mPlayer;
    int mIndex = 0;
    MLabel* mName = nullptr;
    MLabel* mPosition = nullptr;
    MButton* mTranslate = nullptr;
};
