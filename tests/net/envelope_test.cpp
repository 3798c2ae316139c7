// Answer bodies through the whole road: what is dispatched, with which text,
// and what becomes of the request.
#include "NetTestKit.h"

namespace nettest {
namespace {

struct EnvelopeCase {
    const char* name;
    NetPacketReqBase* req;
    std::string body;
    std::vector<int> dispatched;  // numbers the receiver gets, in order
    std::string text;             // the text of an error number
    int hint;                     // the answer-error dialog's hint, or -9 when none opens
    bool connectionDialog;        // the connection-error dialog opens
};

class Envelope : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        // The language table is shared and the expected texts come from these entries. no_such_key
        // has no entry, so its row expects the raw key as the text.
        MLanguage::share()->recordErrorLang("serverClose", "The server is closed");
        MLanguage::share()->recordErrorLang("money_euroNotEnough", "Not enough euro");
        MLanguage::share()->recordErrorLang("props_notEnough", "You need {0} for this");
        MLanguage::share()->recordErrorLang("props_fewer", "You need more");
        MLanguage::share()->recordErrorLang("battle_logNotExist", "The report is gone");
        // 1001 is the one id this sink can name, so "1001:3" gets {0} replaced by the quoted name
        // while 77 keeps the placeholder. The bare number 1001, without a count, keeps it too.
        sink.items["1001"] = "Golden boot";
    }
};

TEST_F(Envelope, Table) {
    NetPacketReqBase* gs = &PassportTimeReq::mInstance;  // parser not written yet
    NetPacketReqBase* hb = &InitTimerReq::mInstance;
    // The body of this request's row is built with an explicit length of 5, because it holds a
    // zero byte that would otherwise cut it short after the first character.
    NetPacketReqBase* report = &GetReportReq::mInstance;
    // A good answer is dispatched under the request's own number (2, 12, 37 or 269). For an error
    // the msg key picks the number, not the code: code 1 gives -5 with serverClose but -1 with
    // props_notEnough.
    const EnvelopeCase cases[] = {
        {"success", gs, R"({"code":0,"data":{"x":1}})", {2}, "", -9, false},
        {"no code is success", gs, R"({"data":[1,2]})", {2}, "", -9, false},
        {"null code is success", gs, R"({"code":null})", {2}, "", -9, false},
        {"no parser: 269 is dispatched", &DayInfoGetAllReward::mInstance, R"({"code":0})", {269}, "", -9, false},
        {"server closed", gs, R"({"code":1,"msg":"serverClose"})", {-5}, "The server is closed", -1, false},
        {"euro", gs, R"({"code":"3","msg":"money_euroNotEnough"})", {-4}, "Not enough euro", 101, false},
        {"other key shows the key", gs, R"({"code":7,"msg":"no_such_key"})", {-2}, "no_such_key", 0, false},
        {"props: known item", gs, R"({"code":1,"msg":"props_notEnough","data":"1001:3"})", {-1},
         "*idBegin_1001_idEnd*You need \"Golden boot\" for this", 100, false},
        {"props: unknown item", gs, R"({"code":1,"msg":"props_notEnough","data":"77:2"})", {-1},
         "*idBegin_77_idEnd*You need {0} for this", 100, false},
        {"props: no count", gs, R"({"code":1,"msg":"props_notEnough","data":1001})", {-1},
         "*idBegin_1001_idEnd*You need {0} for this", 100, false},
        {"props: no data", gs, R"({"code":1,"msg":"props_notEnough"})", {-1},
         "*idBegin__idEnd*You need {0} for this", 100, false},
        {"props: absurd count", gs, R"({"code":1,"msg":"props_notEnough","data":"77:4e60"})", {-1},
         "*idBegin_77_idEnd*You need {0} for this", 100, false},
        {"heartbeat", hb, R"({"code":0,"data":{"feast":1,"ladder":"k1|a|b"},"upsert":{"M":"M:euro:5"}})", {12}, "",
         -9, false},
        {"battle report is not JSON", report, std::string("\x01\x00\x02zz", 5), {37}, "", -9, false},
        {"not JSON", gs, "<html>oops</html>", {}, "", -9, true},
        {"a JSON array", gs, "[1,2,3]", {}, "", -9, true},
        {"a JSON text", gs, "\"ok\"", {}, "", -9, true},
        {"truncated JSON", gs, R"({"code":0,"data":{)", {}, "", -9, true},
    };
    // The sink is not cleared between rows, so its lists grow in table order: "1001:3" adds 3,
    // "77:2" adds 2, and the two rows without a count add 0 each.
    for (const EnvelopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, since the network code holds a pointer to this very object from
        // SetUp.
        hooks = RecordingHooks();
        Receiver r;
        server.answer("test/env", testsupport::CannedAnswer::json(c.body));
        // The second frame inside roundTrip is what removes the answered request; without it the
        // queue check below would still find one entry.
        roundTrip(*c.req, "test/env");
        std::vector<int> got;
        for (const Received& x : r.got) got.push_back(x.type);
        EXPECT_EQ(got, c.dispatched);
        if (!r.got.empty()) {
            // The sign decides what the data pointer means: text below zero, an int otherwise.
            // Receiver makes the same split.
            if (r.got[0].type < 0) {
                EXPECT_EQ(r.got[0].text, c.text);
            } else {
                EXPECT_EQ(r.got[0].value, 0);
            }
        }
        // -9 stands for no dialog because -1 and 0 are real hints in this table.
        if (c.hint == -9) {
            EXPECT_TRUE(hooks.answerErrors.empty());
        } else {
            ASSERT_EQ(hooks.answerErrors.size(), 1u);
            EXPECT_EQ(hooks.answerErrors[0].first, c.hint);
            EXPECT_EQ(hooks.answerErrors[0].second, c.text);
        }
        EXPECT_EQ(hooks.laterDialogs.size(), c.connectionDialog ? 1u : 0u);
        if (c.connectionDialog) {
            EXPECT_EQ(hooks.laterDialogs[0], "Connection error");
        }
        // A request that ends without its answer is announced once by its own number.
        const bool failedExpected = c.connectionDialog || (!c.dispatched.empty() && c.dispatched[0] < 0);
        // Failure is announced under the request's number, not the error's: the serverClose row
        // receives -5 and then expects 2 in failed. The empty check must come before dispatched[0]
        // is read.
        EXPECT_EQ(r.failed, failedExpected ? std::vector<int>{c.req->getCmd()} : std::vector<int>{});
        // Whatever the answer, the request is gone and touch is back.
        EXPECT_EQ(NetQueue::share()->size(), 0u);
        // The requests are shared static instances, and most rows reuse the same one, so each must
        // end in a finished state before the next row sends it again.
        EXPECT_EQ(c.req->getState(), NetPacketReqBase::kAnswered);
        EXPECT_TRUE(hooks.touchOn());
    }
    // The shortfall of every props answer; one beyond an int saturates.
    EXPECT_EQ(sink.missingCounts, (std::vector<int>{3, 2, 0, 0, 2147483647}));
    ASSERT_EQ(sink.heartbeats.size(), 1u);
    EXPECT_EQ(sink.heartbeats[0], std::make_pair(1, std::string("k1|a|b")));
    // The M member of the upsert is handed on by itself, as its plain string.
    EXPECT_EQ(sink.myMoney, std::vector<std::string>{"M:euro:5"});
    EXPECT_EQ(sink.mailAndMoney.size(), 1u);  // only the heartbeat's upsert is applied
}

TEST_F(Envelope, MissingBattleReportShowsItsTextInsteadOfTheDispatch) {
    Receiver r;
    server.answer("battle/getReport", testsupport::CannedAnswer::json("battle_logNotExist"));
    db->setBattleLogMissing(true);  // what the report's parser sets for this body
    roundTrip(GetReportReq::mInstance, "battle/getReport");
    // The database object outlives this test, so the flag is cleared as soon as the answer has
    // been taken.
    db->setBattleLogMissing(false);
    EXPECT_TRUE(r.got.empty());
    // This text goes through showDialog, not through the answer-error dialog that the table rows
    // check.
    EXPECT_EQ(hooks.dialogs, std::vector<std::string>{"The report is gone"});
    EXPECT_EQ(NetQueue::share()->size(), 0u);
}

TEST_F(Envelope, AnAnswerWithNoRequestInFlightReachesNobody) {
    Receiver r;
    const std::string body = R"({"code":1,"msg":"serverClose"})";
    // SetUp has drained the queue, so no request owns this body. In the table the same body gives
    // a -5 dispatch and a dialog.
    db->ParseNetData(body.data(), body.size());
    EXPECT_TRUE(r.got.empty());
    EXPECT_TRUE(hooks.answerErrors.empty());
}

// Receivers: in registration order; one removed by an earlier one's reaction
// is not called; one added during a dispatch first hears the next one.
struct Killer : MDispatchDelegate {
    // The pointers lead to the test's own locals, so the test sees the victim cleared and the
    // newborn receiver appear.
    std::vector<std::string>* log;
    Receiver** victim;
    Receiver** born;
    void NetCmdReceived(MProtocolType t, void*) override {
        log->push_back("killer");
        // On the second round the victim is already null and delete does nothing; without the
        // reset below it would be deleted twice.
        delete *victim;
        *victim = nullptr;
        // Created once only; the test owns it and deletes it at the end.
        if (!*born) *born = new Receiver();
    }
};

struct Named : MDispatchDelegate {
    std::vector<std::string>* log;
    std::string name;
    void NetCmdReceived(MProtocolType, void*) override { log->push_back(name); }
};

TEST_F(Envelope, DispatchToSeveralReceiversWithOneRemovedDuringIt) {
    std::vector<std::string> log;
    Named first;
    first.log = &log;
    first.name = "first";
    Receiver* victim = nullptr;
    Receiver* born = nullptr;
    Killer killer;
    killer.log = &log;
    killer.victim = &victim;
    killer.born = &born;
    // Receivers register by being constructed, so the order is first, killer, victim, last. The
    // victim is still waiting its turn when the killer deletes it, and last shows that the
    // dispatch carries on past the gap.
    victim = new Receiver();
    Named last;
    last.log = &log;
    last.name = "last";
    server.answer("test/d", R"({"code":0})");
    roundTrip(PassportTimeReq::mInstance, "test/d");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "killer", "last"}));
    ASSERT_NE(born, nullptr);
    EXPECT_TRUE(born->got.empty());
    // The answer set above serves this trip as well. The newborn heard nothing in the first
    // dispatch and must hear exactly one now.
    roundTrip(PassportTimeReq::mInstance, "test/d");
    EXPECT_EQ(born->got.size(), 1u);
    delete born;
}

}  // namespace
}  // namespace nettest
