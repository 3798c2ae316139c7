/*
 * Registers fixed and lightly stateful answers for the mail, daily activity, ball bet and ranking
 * requests of a test server. Each handler reads its parameters, builds the data and sometimes an
 * upsert beside it, and passes both to the given answer function or returns a refusal. The mailbox
 * and the day's activity live in shared objects behind a mutex, so a claim or sign-in shows in
 * later answers. The betting and ranking answers keep nothing and depend on the request alone.
 */
#include "standin/ActivityAnswers.h"

#include "standin/AnswerKit.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

namespace {

// The type decides which fields matter: 2 carries a reward in item and can be claimed, 3 carries a
// match outcome in result, and 1 has only its text.
struct Mail {
    int key;
    int type;
    std::string msg;
    std::string item;
    std::string result;
};

// The mailbox: claimed mails leave it.
struct Mailbox {
    std::mutex lock;
    std::vector<Mail> mails;
    Mailbox() {
        // Both lists need exactly kRewardMails entries. More would not compile; fewer would leave
        // null pointers, from which no std::string can be made.
        const char* rewards[kRewardMails] = {"M:qiubi:50,P:1001:2", "M:euro:100", "P:1101:1",
                                             "M:qiubi:20,M:euro:30", "P:2101:3,P:1001:1", "M:yanjiu:40",
                                             "P:3001:5"};
        const char* texts[kRewardMails] = {"League reward: ",   "Daily gift: ",       "Cup prize: ",
                                           "Ladder bonus: ",   "Sign-in week: ",     "Research grant: ",
                                           "Welcome back!"};
        for (int i = 0; i < kRewardMails; ++i)
            mails.push_back(Mail{kFirstRewardMail + i, 2, texts[i], rewards[i], ""});
        // The two match mails differ on purpose of coverage: this result has a third part after
        // the two numbers, the next has the numbers alone.
        mails.push_back(Mail{601, 3, "Your match against Harbour Town", "", "1:0:mail-rep-1"});
        mails.push_back(Mail{602, 3, "Your match against Riverside", "", "2:1"});
        mails.push_back(Mail{701, 1, "Welcome to the club!", "", ""});
    }
    Json::Value page(int type, int page) {
        std::lock_guard<std::mutex> g(lock);
        // These pointers lead into mails, so the lock has to be held until the rows are copied
        // out; a claim in between would shift the elements under them.
        std::vector<const Mail*> kind;
        for (const Mail& m : mails)
            if (m.type == type) kind.push_back(&m);
        Json::Value data(Json::objectValue);
        // Counts all mails of the type, not those on this page, so a client can work out the
        // number of pages.
        data["num"] = static_cast<int>(kind.size());
        data["page"] = page;
        data["max"] = 50;
        Json::Value rows(Json::arrayValue);
        // Six rows to a page: page 1 starts at 0 and page 2 at 6, so seven mails leave one row for
        // page 2. Page 0 or below is read as the first, and a page past the end gives an empty
        // list.
        for (size_t i = static_cast<size_t>(page > 0 ? page - 1 : 0) * 6; i < kind.size() && rows.size() < 6; ++i) {
            Json::Value r(Json::objectValue);
            r["key"] = kind[i]->key;
            r["type"] = kind[i]->type;
            r["uid"] = 1;
            r["state"] = 0;
            r["msg"] = kind[i]->msg;
            r["item"] = kind[i]->item;
            r["result"] = kind[i]->result;
            rows.append(r);
        }
        data["rows"] = rows;
        return data;
    }
    Json::Value claim(int key, int* left) {
        std::lock_guard<std::mutex> g(lock);
        Json::Value data(Json::objectValue);
        data["key"] = key;
        data["item"] = "";
        for (auto it = mails.begin(); it != mails.end(); ++it) {
            // A mail of another type is passed over even when its key matches, so only reward
            // mails can be removed.
            if (it->key != key || it->type != 2) continue;
            // The item is copied before the erase, which destroys the mail and invalidates the
            // iterator; the break then keeps the loop from using it.
            data["item"] = it->item;
            mails.erase(it);
            break;
        }
        *left = static_cast<int>(mails.size());
        return data;
    }
};

// The history flag turns one template into either a played game, with goals, stakes and an award,
// or an open one with those at zero or blank.
Json::Value game(int id, int a, int b, bool history, int re) {
    Json::Value g(Json::objectValue);
    g["id"] = id;
    g["time"] = "2026-06-1" + std::to_string(id % 10);
    // Odd ids give the half point to side A, even ones to side B, so neighbouring games cover both
    // cases.
    g["Aconcedepoints"] = id % 2 ? "0.5" : "0";
    g["Bconcedepoints"] = id % 2 ? "0" : "0.5";
    g["APodds"] = "85";
    g["BPodds"] = "110";
    g["Apid"] = a;
    g["Bpid"] = b;
    g["end"] = 0;
    g["Aaward"] = history ? 170 : 0;
    g["Baward"] = 0;
    g["Abetcost"] = history ? 100 : 0;
    g["Bbetcost"] = history ? 50 : 0;
    g["Agoal"] = history ? "2" : "";
    g["Bgoal"] = history ? "1" : "";
    g["state"] = history ? 1 : 0;
    g["re"] = re;
    g["history"] = history ? 1 : 0;
    g["betendtime"] = "20:00";
    return g;
}

Json::Value rankPage(int page, const std::string& type) {
    static const char* names[] = {"North End", "Lakeside", "Harbour Town", "Riverside", "Old Mill",
                                  "Hillcrest", "Bay Rangers", "Castle Park", "Elm Street", "Kings Road"};
    Json::Value data(Json::objectValue);
    data["page"] = page;
    data["total"] = 3;
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < 10; ++i) {
        // Rows are numbered from zero across pages, and all values derive from that number. Page
        // 2, row 3 gives n = 13: uid 2013, level 47, AP 7739 and the name "Riverside 2". The
        // loop's 10 has to match the length of names.
        const int n = (page - 1) * 10 + i;
        Json::Value e(Json::objectValue);
        e["uid"] = 2000 + n;
        e["sort"] = n;
        e["name"] = std::string(names[i]) + (page > 1 ? " " + std::to_string(page) : "");
        e["lv"] = 60 - n;
        e["AP"] = 9000 - 97 * n;
        e["qiubi"] = 1234567.8 - 1000.0 * n;
        e["wage"] = 5000 - 40 * n;
        Json::Value hero(Json::objectValue);
        hero["AP"] = 900 - 7 * n;
        // Only the "heroal" ranking names a hero in its rows; the own entry below has one for
        // every type.
        hero["fname"] = type == "heroal" ? "Star " + std::to_string(n + 1) : "";
        e["hero"] = hero;
        list.append(e);
    }
    data["list"] = list;
    Json::Value self(Json::objectValue);
    self["sort"] = 24;
    self["wage"] = 1200;
    Json::Value hero(Json::objectValue);
    hero["AP"] = 410;
    hero["fname"] = "Own Star";
    self["hero"] = hero;
    data["self"] = self;
    return data;
}

// Wraps a balance as the upsert that the ball bet answers send: 300 becomes "M:fship:300".
Json::Value fship(int balance) {
    Json::Value upsert(Json::objectValue);
    upsert["M"] = "M:fship:" + std::to_string(balance);
    return upsert;
}

}  // namespace

void installActivityAnswers(StandInServer& server, const AccountAnswer& answer) {
    // The handlers outlive this function, so they hold the mailbox by shared pointer and the
    // answer function by copy.
    auto box = std::make_shared<Mailbox>();
    const Json::Value none;
    server.respond("mail/showMail", [box, answer, none](const RecordedRequest& r) {
        return answer(r, box->page(std::atoi(r.param("type").c_str()), std::atoi(r.param("page").c_str())), none);
    });
    server.respond("mail/getAward", [box, answer](const RecordedRequest& r) {
        int left = 0;
        Json::Value data = box->claim(std::atoi(r.param("key").c_str()), &left);
        Json::Value upsert(Json::objectValue);
        // Counts what is left in the whole box, of all types, after the claim.
        upsert["mail"] = left;
        return answer(r, data, upsert);
    });

    // The day's activity: the boxes claimed and the sign-in are kept, so a
    // box is claimed once and the day signs in once.
    struct Day {
        std::mutex lock;
        // Box 1 starts out claimed, so a client sees both a taken box and open ones from the first
        // request.
        std::vector<int> boxes = {1};
        int signedDays = 3;
        bool signedToday = false;
        // Takes no lock itself: both callers already hold it, and a std::mutex must not be locked
        // twice by one thread.
        Json::Value sign() const {
            Json::Value d(Json::objectValue);
            d["num"] = signedDays;
            d["need"] = 7;
            d["flag"] = signedToday ? 1 : 0;
            d["show"] = 1;
            d["award"] = "P:1001:2,P:1101:1";
            return d;
        }
    };
    auto today = std::make_shared<Day>();
    server.respond("active/acInfo", [answer, today, none](const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(today->lock);
        Json::Value day = today->sign();
        day["acNum"] = 45;
        // The append turns the unset member into an array. The list starts with one box and never
        // shrinks, so the array is there in every answer.
        for (int b : today->boxes) day["acGet"].append(b);
        Json::Value counts(Json::objectValue);
        const std::pair<const char*, int> done[] = {{"basetrain", 3}, {"scout", 2}, {"cup", 1}, {"worldroad", 5},
                                                    {"friend", 1},    {"sell", 2},  {"sign", 0}};
        for (const auto& d : done) counts[d.first] = d.second;
        day["acInfo"] = counts;
        return answer(r, day, none);
    });
    server.respond("active/getAward", [answer, today, none](const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(today->lock);
        const int box = std::atoi(r.param("id").c_str());
        // Looked up before the range check. Box 3 is granted once with 60 qiubi and refused as
        // already got after that; a parameter that is no number reads as 0 and is refused as not
        // existing.
        for (int b : today->boxes)
            if (b == box) return refusal("award_got");
        if (box < 1 || box > 5) return refusal("award_notExist");
        today->boxes.push_back(box);
        return answer(r, Json::Value("P:1001:1,M:qiubi:" + std::to_string(20 * box)), none);
    });
    server.respond("active/signin", [answer, today, none](const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(today->lock);
        if (today->signedToday) return refusal("sign_done");
        today->signedToday = true;
        ++today->signedDays;
        // Built after the change, so the first sign-in answers 4 days with the flag set.
        Json::Value d = today->sign();
        d["get"] = 1;
        return answer(r, d, none);
    });

    server.respond("ballbet/getGame", [answer, none](const RecordedRequest& r) {
        Json::Value data(Json::objectValue);
        Json::Value list(Json::arrayValue);
        // Compared as text: only exactly "0" gives the two played games, anything else the three
        // open ones.
        if (r.param("N") == "0") {
            list.append(game(11, 1, 2, true, 1));
            list.append(game(12, 3, 4, true, 0));
        } else {
            list.append(game(21, 5, 6, false, 0));
            list.append(game(22, 7, 8, false, 0));
            list.append(game(23, 1, 4, false, 0));
        }
        data["list"] = list;
        data["fship"] = 300;
        Json::Value upsert = fship(300);
        return answer(r, data, upsert);
    });
    server.respond("ballbet/betting", [answer](const RecordedRequest& r) {
        const int staked = std::atoi(r.param("Abet").c_str()) + std::atoi(r.param("Bbet").c_str());
        // The balance is not kept between requests: stakes of 50 and 30 answer 220, and the next
        // bet starts from 300 again.
        return answer(r, Json::Value(Json::objectValue), fship(300 - staked));
    });
    server.respond("ballbet/getAward",
                   [answer](const RecordedRequest& r) { return answer(r, Json::Value(Json::objectValue), fship(470)); });
    server.respond("ballbet/getfship", [answer](const RecordedRequest& r) {
        Json::Value upsert = fship(300 + std::atoi(r.param("euro").c_str()));
        return answer(r, Json::Value(Json::objectValue), upsert);
    });

    server.respond("sort/rank", [answer, none](const RecordedRequest& r) {
        // Read as a server would: whatever page a client asks, the page it
        // answers stays within reach of its own arithmetic.
        const int page = std::min(std::max(std::atoi(r.param("page").c_str()), 1), 1000);
        // Page 0 is answered as page 1 and page 5000 as page 1000, so n stays at 9999 or less and
        // its products fit an int.
        return answer(r, rankPage(page, r.param("type")), none);
    });
}

}  // namespace testsupport
