#pragma once
// The small modal prompt that celebrates an event (a level that opens
// features, a building raised, a cup reward, a signed player...): a title by
// type and a body from the award texts by type and key. Prompts stack; the
// root layer gives each a higher tag and z.
#include <string>

#include "framework/LBase.h"

class MButton;
class MLabel;

class FuncPromptDialog : public LBase {
public:
    static constexpr int kTypes = 15;
    static constexpr int kTypeLevelUp = 5;
    static constexpr int kTypeBuilding = 6;
    static constexpr const char* kSheet = "funcpromptdialog/funcpromptdialog_a8.plist";

    // The title key of a type (the body's award section has the same number);
    // null outside 0..14.
    static const char* titleKey(int type);

    static FuncPromptDialog* create(int type, const std::string& awardKey, const std::string& replaceFrom,
                                    const std::string& replaceTo);
    ~FuncPromptDialog() override;
    void CreateLayer() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void btn_OK_Callback(eng::Ref*);

    int getType() const { return type; }
    const std::string& getAwardKey() const { return awardKey; }
    MLabel* getTitle() const { return mTitle; }
    MLabel* getBody() const { return mBody; }
    MButton* getOK() const { return mOK; }
    const char* kindName() const override { return "FuncPromptDialog"; }

private:
    FuncPromptDialog() = default;

    int type = 0;
    std::string awardKey;
    std::string replaceFrom;
    std::string replaceTo;
    MLabel* mTitle = nullptr;
    MLabel* mBody = nullptr;
    MButton* mOK = nullptr;
};
