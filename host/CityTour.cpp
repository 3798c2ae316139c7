/*
 * Walks the city's screens as a state machine, one piece of work per call of step, with mStep as
 * the position. Typically one step taps a button and the next waits for the screen's tag, logs it,
 * takes a picture and closes it. The waits share the counter mFrames, so each must leave it at 0
 * for the next.
 */
#include "CityTour.h"

#include "ChatVisit.h"
#include "CityVisit.h"

#include <string>

#include "app/ScreenSlots.h"
#include "app/MainLayer.h"
#include "city/GameSet.h"
#include "city/HelpSystem.h"
#include "city/ManagerInfo.h"
#include "city/ManagerVipInfo.h"
#include "data/MNetData.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "standin/SceneQuery.h"
#include "standin/TouchInjector.h"
#include "widgets/MButton.h"

namespace {

// Frames a screen is given to open after its tap.
constexpr int kOpenFrames = 600;

// Holds back steps that start something new. While a request is open they return true and are
// tried again, without counting frames, so this wait has no limit of its own.
bool idle() { return MyDatabase::share()->getOpenRequests() == 0; }

}  // namespace

// Looks once and never gives up by itself: the caller compares mFrames with kOpenFrames. From 0,
// 599 misses keep the tour going and the 600th ends it.
bool CityTour::waitFor(MainLayer* root, int tag) {
    if (root->getChildByTag(tag)) {
        mFrames = 0;
        return true;
    }
    ++mFrames;
    return false;
}

// True asks for another call; false means the tour is over, whether it finished or failed.
bool CityTour::step(MainLayer* root, std::ostream& out, const Snapshot& snapshot) {
    switch (mStep) {
    case 0:
        if (!idle()) return true;
        // The seven-day targets that open after login are put away first.
        if (root->getChildByTag(cityvisit::kSevenDayTargets)) {
            out << "road:   close the seven-day targets\n";
            // mStep stays 0, so the next call checks the requests and the panel again before going
            // on.
            if (cityvisit::closeSevenDayTargets()) return true;
            out << "road: the seven-day targets did not close\n";
            return false;
        }
        // The team icon's call (the demo has no team icon picture to tap).
        out << "road:   tap team icon\n";
        MyDatabase::share()->RUserInfoPacket(Utils::longtostr(MNetData::share()->mUserInfo.uid));
        ++mStep;
        return true;
    case 1:
        if (!waitFor(root, 1045)) return mFrames < kOpenFrames;
        // A child of another type loses only the log line; the picture and the closing still
        // follow.
        if (auto* card = dynamic_cast<ManagerInfo*>(root->getChildByTag(1045))) {
            out << "road: screen ManagerInfo (1045): " << card->valueText("mi_word_manager_name.png") << ", "
                << card->valueText("mi_word_rank.png") << ", buildings " << card->buildingPageText() << ", players "
                << card->playerPageText() << "\n";
        }
        snapshot("manager_info.png");
        root->goOutManagerInfo();
        ++mStep;
        return true;
    case 2:
        if (!idle()) return true;
        out << "road:   tap VIP\n";
        if (!cityvisit::tapPicture(root, "userVip_up.png")) {
            out << "road: no VIP button\n";
            return false;
        }
        ++mStep;
        return true;
    case 3:
        if (!waitFor(root, 1046)) return mFrames < kOpenFrames;
        if (auto* vip = dynamic_cast<ManagerVipInfo*>(root->getChildByTag(1046)))
            out << "road: screen ManagerVipInfo (1046): page " << vip->pageText() << ", level "
                << vip->getMiddleLevel() << "\n";
        snapshot("vip.png");
        root->goOutManagerUserVipInfo();
        ++mStep;
        return true;
    case 4:
        // The library's own chat screen (nothing in the city opens it),
        // against the in-process chat server only.
        if (!mChat) {
            // Step 5 dereferences mChat, so without a server the tour goes from 4 straight to 7.
            mStep = 7;
            return true;
        }
        out << "road:   open chat\n";
        root->gotoChatController();
        ++mStep;
        return true;
    case 5:
        // Waits for the chat lines, not just the screen's tag, so it counts frames itself instead
        // of using waitFor.
        if (!chatvisit::exchangeShown(root)) return ++mFrames < kOpenFrames;
        mFrames = 0;
        out << "road: screen ChatController (1076)\n";
        if (chatvisit::loginSentFor(*mChat, MyDatabase::share()->getSid())) out << "chat: login sent\n";
        chatvisit::describe(root, out);
        ++mStep;
        return true;
    case 6:
        // The lines may be there before the screen has slid in. If kSlideInFrames were 30, 29
        // calls would return here and the 30th would take the picture.
        if (++mFrames < cityvisit::kSlideInFrames) return true;
        mFrames = 0;
        snapshot("chat.png");
        chatvisit::close(root, out);
        ++mStep;
        return true;
    case 7:
        if (!idle()) return true;
        // The settings button stands in the panel of the other functions.
        out << "road:   tap the other functions, then settings\n";
        // The frame stepped after the tap lets the panel react before the settings button is
        // looked for.
        if (cityvisit::tapPicture(root, "desk_btn_newset_up.png")) eng::Director::getInstance()->step(1);
        if (!cityvisit::tapPicture(root, "desk_btn_set_up.png")) {
            out << "road: no settings button\n";
            return false;
        }
        ++mStep;
        return true;
    case 8: {
        if (!waitFor(root, 1075)) return mFrames < kOpenFrames;
        out << "road: screen GameSet (1075)\n";
        snapshot("settings.png");
        auto* set = dynamic_cast<GameSet*>(root->getChildByTag(1075));
        out << "road:   tap help\n";
        // If no tap is sent, step 9 runs out of frames and ends the tour.
        if (set && set->helpButton()) touchinjector::tapNode(set->helpButton()->getNormalImg());
        ++mStep;
        return true;
    }
    case 9:
        if (!waitFor(root, 1074)) return mFrames < kOpenFrames;
        out << "road: screen HelpSystem (1074)\n";
        snapshot("help.png");
        out << "road:   close help\n";
        root->goOutHelpSystem();
        ++mStep;
        return true;
    case 10: {
        auto* set = dynamic_cast<GameSet*>(root->getChildByTag(1075));
        if (!set) return false;
        // Tapped only while visible, so music that is already off is left alone.
        if (MButton* on = set->switchButton(GameSet::kTagMusicOn); on && on->isVisible()) {
            out << "road:   tap music off\n";
            touchinjector::tapNode(on->getNormalImg());
        }
        out << "road:   tap switch account\n";
        touchinjector::tapNode(set->accountButton()->getNormalImg());
        ++mStep;
        // mStep is now 11, so a further call lands in the default case and taps nothing.
        return false;
    }
    default:
        return false;
    }
}
