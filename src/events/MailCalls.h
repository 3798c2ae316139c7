#pragma once
// The mailbox as the mail calls leave it: one page of mails of one kind
// (c=mail/showMail), shortened by a reward claim (c=mail/getAward). A block
// of MNetData (MNetData::share()->block<MailState>()); the mail count the
// HUD shows is MNetData::counts.mailTotal.
#include <string>
#include <vector>

// Mail kinds: the tabs of the mailbox and the "type" of mail/showMail.
constexpr int kMailSystem = 1;
constexpr int kMailReward = 2;
constexpr int kMailMatchRecord = 3;

struct SMessageDateInfo {
    int key = 0;   // the mail's id on the server
    int type = 0;  // the mail's kind
    int uid = 0;
    bool state = false;  // the answer's "state" above 0
    std::string item;    // the rewards, "kind:key:count" triples joined by ","
    std::string result;  // the match part, fields joined by ":"
    std::string msg;
};

struct MailState {
    int mMailNum = 0;   // mails of the asked kind
    int mMailPage = 0;  // page of the answer, from 1
    int mMailMax = 0;
    std::vector<SMessageDateInfo> mMailList;  // the page, in the answer's order
};
