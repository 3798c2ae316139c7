#pragma once
// The book dialog over the position guide: the book's picture, name, level
// and bonuses, and three actions the guide carries out on its chosen cell:
// equip, strengthen, resolve. It sends nothing itself.
#include "framework/LBase.h"

class MButton;
class PositionGuide;

class PgPropDialog : public LBase {
public:
    static PgPropDialog* create(int bookId, PositionGuide* guide);
    ~PgPropDialog() override = default;
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "PgPropDialog"; }

    void btn_Close_Callback(eng::Ref*);
    void btn_Equip_Callback(eng::Ref*);
    void btn_Strengthen_Callback(eng::Ref*);
    void btn_Resolve_Callback(eng::Ref*);

    MButton* equipButton() const { return mEquip; }
    MButton* strengthenButton() const { return mStrengthen; }
    MButton* resolveButton() const { return mResolve; }
    bool showsBook() const { return mShowsBook; }

private:
    // The guide that opened the dialog, taken before the dialog closes.
    PositionGuide* takeGuide();

    int mBookId = 0;
    PositionGuide* mGuide = nullptr;  // not owned
    MButton* mEquip = nullptr;
    MButton* mStrengthen = nullptr;
    MButton* mResolve = nullptr;
    bool mShowsBook = false;
};
