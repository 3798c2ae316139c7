#pragma once
// The business center's state: the fans' petition box (fans/getTask 196,
// refresh 197, jsTask 198, fqTask 199, tjTask 200) and the souvenir sale
// (fans/getSell 201, csSell 202, jsSell 203, clearSell 204). A block of
// MNetData (block<BusinessState>()); the builders and parsers are
// MyDatabase's, in BusinessCalls.cpp. These parsers change money themselves.
#include <string>
#include <vector>

// One task of the petition box; `val` 0 open, 1 accepted, 2 done, 3 handed in.
struct PetitionBoxTaskInfo {
    int id = 0;
    int val = 0;
};

// One souvenir: id -1 football, -2 shirt, -3 shoes, else an item id.
struct SSouvenirInfoData {
    int id = 0;
    int num = 0;  // stock; 0 cannot be put on sale
    int key = 0;  // sent with the sale
    int addYanjiu = 0;
    int addQiubi = 0;
};

struct BusinessState {
    int mPetitionFtime = 0;  // server time of the next renewal
    int mPetitionSum = 0;
    int mPetitionOk = 0;
    int mPetitionFree = 0;
    std::string mPetitionSub;  // paid refresh price, "kind:key:count"
    std::vector<PetitionBoxTaskInfo> mPetitionTasks;

    int mSouvenirFree = 0;
    int mSouvenirUsd = 0;
    int mSouvenirShop = 0;  // on sale: 0 none, -1..-3 or an item id
    int mSouvenirCd = 0;    // server time at which the sale completes
    int mSouvenirYanjiu = 0;
    int mSouvenirCdusd = 0;
    std::string mSouvenirNextUsd;
    std::string mSouvenirAdd;  // proceeds of the last collection
    std::vector<SSouvenirInfoData> mSouvenirList;

    // Position of the souvenir with this id in mSouvenirList; -1 when none.
    int getSouvenirIndexByID(int id) const;
};
