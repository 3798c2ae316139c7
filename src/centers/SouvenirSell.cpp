/*
 * Runs the souvenir sale: choose a souvenir, sell it, wait out the time, collect the proceeds. Two
 * values in BusinessState steer the page: mSouvenirShop, the id on sale or 0 for none, and
 * mSouvenirCd, the server time at which the wait ends. CreateLayer makes the nodes, and
 * refreshSouvenirSellInfo repaints them from that state on opening and after each answer. mShown,
 * an index into mSouvenirList, carries the choice from a tap to btn_Sell_Callback. The countdown
 * in update ends the wait on the page without another answer.
 */
#include "centers/SouvenirSell.h"

#include <algorithm>
#include "eng/Numbers.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "centers/CentersRules.h"
#include "commerce/BusinessCalls.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/TextFit.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "tactics/TacticsArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/WidgetUtil.h"

namespace {

const eng::Vec2 kCentre(0.5f, 0.5f);
// Anchored at its left end, a text keeps its start whatever its length. lineThenAmount counts on
// this when it adds a width to an x position.
const eng::Vec2 kLeft(0, 0.5f);
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kRed(255, 0, 0);
const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kYellow(255, 255, 0);
// Also measured in CreateLayer, so another picture here changes the spacing of the lower row.
constexpr const char* kItemFrame = "businesscenter_itemFrame.png";
constexpr float kPanelMargin = 15;  // the sale panel's texts from its sides

BusinessState& business() { return MNetData::share()->block<BusinessState>(); }

// The three fixed souvenirs: id, icon, name key, the proceeds' money kind.
struct FixedSouvenir {
    // Negative, while item ids are taken from 1 up, so a single number tells a fixed souvenir from
    // an item and 0 is neither.
    int id;
    const char* icon;
    const char* name;
    const char* money;  // "yanjiu" pays addYanjiu, "qiubi" addQiubi
    bool priced;
};
// The order matters: entry i is shown with the stock of mSouvenirList[i] and the price mark
// marks[i], so all three must agree.
const FixedSouvenir kFixedSouvenirs[CSouvenirSell::kFixed] = {
    {-1, "businesscenter_footBallIcon.png", "c_SouvenirSell_souvenirFootBall", "yanjiu", false},
    {-2, "businesscenter_shirtIcon.png", "c_SouvenirSell_souvenirShirt", "yanjiu", true},
    {-3, "businesscenter_shoesIcon.png", "c_SouvenirSell_souvenirShoes", "qiubi", true},
};
// Null means that the id is not a fixed souvenir. setIcon and refreshCurSellSouvenirInfo use this
// to go on to the item table.
const FixedSouvenir* fixedSouvenir(int id) {
    for (const FixedSouvenir& f : kFixedSouvenirs)
        if (f.id == id) return &f;
    return nullptr;
}

const SSouvenirInfoData* souvenirAt(int i) {
    const std::vector<SSouvenirInfoData>& list = business().mSouvenirList;
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    // The pointer leads into the shared list, so look it up again instead of keeping it.
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

// An item's picture file, the default picture for an item the table lacks.
eng::Sprite* itemIcon(int itemId) {
    return widgetutil::pictureOrPlaceholder(ItemData::iconFile(ItemData::share()->getItem(itemId)), false);
}

// The size a frame picture is drawn at.
eng::Size pictureSize(const char* name) {
    // The sprite serves only to be measured and is not put on the page. A picture that is not
    // found gives a default size instead of stopping the layout.
    const eng::Sprite* s = screenart::frame(name);
    return s ? s->getContentSize() : eng::Size();
}

// The price of a paid sale, "kind:key:count".
std::string salePriceText(const std::string& price) {
    const std::vector<std::string> p = datatext::split(price, ':');
    // A price with fewer than three parts shows as empty text, so the parts below can be read
    // without further checks.
    if (p.size() < 3) return "";
    // Tested before the kind, so "meijin" is shown as money whatever stands first. A cell like
    // "P:12:3" names item 12 and adds "x3". Anything else gives an empty text.
    if (p[1] == "meijin") return screenart::lang("c_moneyType_meijin") + p[2];
    if (p[0] == "P")
        if (const Item* item = ItemData::share()->getItem(p[1])) return item->name + "x" + p[2];
    return "";
}

// The proceeds line: the "get" text and the money kind's name, each of which
// may carry its own spaces at its ends; the seam keeps one.
std::string proceedsText(const std::string& moneyKind) {
    std::string get = screenart::lang("c_SouvenirSell_get");
    std::string money = screenart::lang("c_moneyType_" + moneyKind);
    // Must be worked out before the trimming, which removes the evidence. "Get " and " gold"
    // become "Get gold", while "Get" and "gold" are joined without a space, as suits languages
    // that use none.
    const bool spaced = (!get.empty() && get.back() == ' ') || (!money.empty() && money.front() == ' ');
    while (!get.empty() && get.back() == ' ') get.pop_back();
    // For a text of spaces only, the search gives npos, and erasing that many characters leaves it
    // empty, as wanted.
    money.erase(0, money.find_first_not_of(' '));
    return get + (spaced ? " " : "") + money;
}

// A line of the sale panel and its amount: the amount follows the line's
// drawn end, and the line is drawn smaller when both would pass `right`.
void lineThenAmount(MLabel* line, MLabel* amount, float right) {
    constexpr float kGap = 4;
    // The amount's text must be set before this call, because its width is taken off the room.
    // With right at 185, the line at 15 and an amount 40 wide, 126 is left for the line.
    const float room = right - line->getPositionX() - kGap - amount->getContentSize().width;
    textfit::toWidth(line, room);
    amount->setPositionX(line->getPositionX() + line->getContentSize().width * line->getScaleX() + kGap);
}

}  // namespace

CSouvenirSell* CSouvenirSell::create() {
    // Both sheets are added before the layer is made, so CreateLayer can measure and place their
    // pictures. The destructor removes the same two.
    screenart::addSheet(kSheet);
    screenart::addSheet(kBigSheet);
    return eng::createAutoreleased<CSouvenirSell>();
}

CSouvenirSell::~CSouvenirSell() {
    screenart::removeSheet(kSheet);
    screenart::removeSheet(kBigSheet);
}

// Swaps the picture on a souvenir's button. A fixed souvenir has its own icon, an item that the
// table knows has the item's, and any other id falls back to the frame the caller names. The new
// sprite is kept in f.icon so that the next swap can remove it.
void CSouvenirSell::setIcon(SSouvenirInfoFrame& f, int id, const char* frame) {
    if (!f.button) return;
    if (f.icon) f.icon->removeFromParentAndCleanup(true);
    eng::Sprite* icon = nullptr;
    if (const FixedSouvenir* s = fixedSouvenir(id))
        icon = screenart::frame(s->icon);
    else if (id >= 1 && ItemData::share()->getItem(id))
        icon = itemIcon(id);
    else
        icon = screenart::frame(frame);
    f.button->addChild(icon, kIconZ);
    f.icon = icon;
}

// Builds one tappable souvenir. A key of 0 or more is an index into mSouvenirList and brings a
// stock number with it. A negative key marks a picture that is only described when tapped, and it
// gets no stock label.
CSouvenirSell::SSouvenirInfoFrame CSouvenirSell::addSouvenirInfo(float x, float y, float scale, int id, int key,
                                                                 const char* frame) {
    SSouvenirInfoFrame f;
    f.button = screenart::placeButton(this, frame, nullptr, this, menu_selector(CSouvenirSell::btn_Souvenir_Callback),
                                      x, y, kCentre, 3);
    // btn_Souvenir_Callback reads both values back: the number to choose a souvenir, the text to
    // open an item's description.
    f.button->mUserNumber = key;
    f.button->mUserText = datatext::key(id);
    f.button->setScale(scale);
    // Needs f.button, on which the icon is placed, so it must come after the button is made.
    setIcon(f, id, frame);
    if (key >= 0) {
        f.stockFrame = screenart::placePicture(f.button, "public_iconFrame.png", kCentre, 28, -28, 200);
        f.stockFrame->setScale(0.4f);
        f.stock = screenart::placeText(f.button, "0", "Arial", 15, kWhite, kCentre, 28, -28, 201);
    }
    return f;
}

void CSouvenirSell::CreateLayer() {
    const tacticsart::Page page = tacticsart::page(this, "businesscenter_souvenirSellTitle.png", this,
                                                   menu_selector(CSouvenirSell::btn_Close_Callback),
                                                   menu_selector(CSouvenirSell::btn_Back_Callback));
    const float x0 = page.topLeft.x, y0 = page.topLeft.y, w = page.size.width, h = page.size.height;
    screenart::placePicture(this, "businesscenter_souvenirSellFrame1.png", kCentre, x0 + w / 2, y0 - 200, 1);
    screenart::placePicture(this, "businesscenter_souvenirSellFrame2.png", kCentre, x0 + w / 2, y0 - h + 80, 1);
    screenart::placePicture(this, "businesscenter_sellTimesImg.png", kCentre, x0 + 120, y0 - 80, 2);
    mFreeLabel = screenart::placeText(this, "0", "Arial", 20, kGreen, kCentre, x0 + 100, y0 - 80, 3);
    mUsdLabel = screenart::placeText(this, "0", "Arial", 20, kGreen, kCentre, x0 + 160, y0 - 80, 3);
    // The stand with the souvenir on sale above it and the remaining time,
    // then the sell and collect buttons, under it: the buttons stop short of
    // the souvenir row in the lower panel, so the whole of each answers.
    const float standX = x0 + w * 0.38f, standY = y0 - 220;
    screenart::placePicture(this, "businesscenter_standImg.png", kCentre, standX, standY, 2);

    // Key 0 also brings a stock label here, which refreshCurSellSouvenirInfo hides.
    mOnSale = addSouvenirInfo(standX, standY + 60, 1.0f, -1, 0, "businesscenter_footBallIcon.png");
    // This button is for display. Enabled, a tap on it would choose list entry 0, the key it was
    // made with.
    mOnSale.button->setEnabled(false);

    // The picture, the time and the clear button belong together: the refresh shows all three and
    // hideTimer hides them.
    mRemainPicture =
        screenart::placePicture(this, "businesscenter_remainTimeImg.png", kCentre, standX - 60, standY - 60, 2);
    mRemain = screenart::placeText(this, "00:00:00", "Arial", 20, kRed, kLeft, standX - 20, standY - 60, 3);
    mClear = screenart::placeButton(this, "btn_yellowRight_up.png", "btn_yellowRight_down.png", this,
                                    menu_selector(CSouvenirSell::btn_Clear_Callback), standX + 100, standY - 60);
    mClear->setScale(0.6f);
    mSell = screenart::placeButton(this, "businesscenter_sellBtn.png", "businesscenter_sellBtn2.png", this,
                                   menu_selector(CSouvenirSell::btn_Sell_Callback), standX - 70, standY - 100);
    mCollect = screenart::placeButton(this, "businesscenter_getEarningsBtn.png", "businesscenter_getEarningsBtn2.png",
                                      this, menu_selector(CSouvenirSell::btn_Collect_Callback), standX + 70,
                                      standY - 100);

    // The sale panel at the right.
    const float px = x0 + w * 0.78f;
    mPanel = screenart::placePicture(this, "businesscenter_sellRewardFrame.png", kCentre, px, y0 - 200, 1);
    const eng::Size ps = mPanel->getContentSize();
    const float lx = kPanelMargin, top = ps.height - 25;
    mName = screenart::placeText(mPanel, "", "Arial", 18, kYellow, kLeft, lx, top);
    // The wording is a first filling that setProceeds replaces. The amount below starts at the
    // same x, and lineThenAmount later moves it behind the line.
    mGetLine = screenart::placeText(mPanel, proceedsText("yanjiu"), "Arial", 16, kBlack, kLeft, lx, top - 35);
    mGetAmount = screenart::placeText(mPanel, "", "Arial", 16, kRed, kLeft, lx, top - 35);
    mCostLine = screenart::placeText(mPanel, screenart::lang("c_SouvenirSell_cost"), "Arial", 16, kBlack, kLeft, lx,
                                     top - 65);
    mCostAmount = screenart::placeText(mPanel, "", "Arial", 16, kRed, kLeft, lx, top - 65);
    mRandomLine = screenart::placeText(mPanel, screenart::lang("c_SouvenirSell_randomGet"), "Arial", 16, kGreen, kLeft,
                                       lx, top - 95);
    for (int k = 0; k < kRewards; ++k) {
        // These are children of the page, not of mPanel, so hiding the panel leaves them standing.
        // The refresh methods must hide them separately.
        mRewardPics[k] = addSouvenirInfo(px - 74 + 37.f * static_cast<float>(k), y0 - 200 + ps.height / 2 - 150, 0.65f,
                                         0, -1, "public_iconFrame.png");
        mRewardPics[k].button->setVisible(false);  // shown with a special souvenir's rewards
    }

    // The lower panel, one row left to right: the three fixed souvenirs, the
    // left page button, the special page (90 apart), the right page button.
    // The row is centred on the page and laid out from the pictures' own
    // widths, so no frame lies over a page button: each answers its own taps.
    const float rowY = y0 - h + 85;
    const float itemW = pictureSize(kItemFrame).width;
    const float buttonW = pictureSize("btn_left_up.png").width;
    // Fixed souvenirs stand 4 apart edge to edge, the specials 90 from centre to centre whatever
    // their width.
    const float gap = 2, fixedPitch = itemW + 4, specialPitch = 90;
    // Centres along the row, from its left end.
    const float leftAt = 2 * fixedPitch + itemW + gap + buttonW / 2;
    // With frames 70 wide and buttons 40 wide, the fixed pitch is 74, leftAt is 148 + 70 + 2 + 20
    // = 240, and the first special stands at 240 + 20 + 2 + 35 = 297.
    const float firstSpecialAt = leftAt + buttonW / 2 + gap + itemW / 2;
    // Room is kept for a full page of specials even when fewer exist, so the right button's place
    // does not depend on the list.
    const float rightAt = firstSpecialAt + (kPerPage - 1) * specialPitch + itemW / 2 + gap + buttonW / 2;
    const float rowW = rightAt + buttonW / 2;
    // A row of 640 on a page of 700 starts 30 in. A row wider than the page starts at the page's
    // left edge instead of outside it.
    const float rowLeft = x0 + std::max(0.f, (w - rowW) / 2);
    const char* const marks[kFixed] = {"businesscenter_freeImg.png", "businesscenter_meiJinImg.png",
                                       "businesscenter_meiJinImg.png"};
    for (int i = 0; i < kFixed; ++i) {
        const float x = rowLeft + itemW / 2 + fixedPitch * static_cast<float>(i);
        mFixed[i] = addSouvenirInfo(x, rowY, 1.0f, kFixedSouvenirs[i].id, i, kItemFrame);
        screenart::placePicture(this, marks[i], kCentre, x, rowY - 50, 4);
    }
    const float leftX = rowLeft + leftAt;
    const float firstSpecialX = rowLeft + firstSpecialAt;
    const int n = static_cast<int>(business().mSouvenirList.size());
    // The list's first kFixed entries are the fixed souvenirs, so the specials start after them.
    // Only as many frames are made as the first page needs. No later page holds more, so
    // refreshSpecialSouvenirInfo reuses the same frames.
    for (int p = kFixed; p < kFixed + kPerPage && p < n; ++p)
        mSpecials.push_back(addSouvenirInfo(firstSpecialX + specialPitch * static_cast<float>(p - kFixed), rowY, 1.0f,
                                            business().mSouvenirList[static_cast<size_t>(p)].id, p, kItemFrame));
    const float rightX = rowLeft + rightAt;
    mLeftBtn = screenart::placeButton(this, "btn_left_up.png", "btn_left_down.png", this,
                                      menu_selector(CSouvenirSell::btn_Left_Callback), leftX, rowY);
    mRightBtn = screenart::placeButton(this, "btn_right_up.png", "btn_right_down.png", this,
                                       menu_selector(CSouvenirSell::btn_Right_Callback), rightX, rowY);
    mPage = 1;
    mPageCount = centers::souvenirPageCount(n);
    setPageButtons();

    // Comes after all the nodes are made, since the refresh methods use most of them without a
    // check.
    refreshSouvenirSellInfo();
    openWithMoveToRight();
    scheduleUpdate();
}

void CSouvenirSell::setPageButtons() {
    // Each button goes dead at its own end of the pages. With a single page both are off.
    mLeftBtn->setEnabled(mPage > 1);
    mRightBtn->setEnabled(mPage < mPageCount);
}

void CSouvenirSell::hideTimer() {
    mRemain->setVisible(false);
    mRemainPicture->setVisible(false);
    // The clear button goes with the clock, as there is nothing to clear without a wait.
    mClear->setVisible(false);
}

void CSouvenirSell::refreshSouvenirSellInfo() {
    BusinessState& s = business();
    mFreeLabel->setString(datatext::key(s.mSouvenirFree));
    mUsdLabel->setString(datatext::key(s.mSouvenirUsd));
    // A list shorter than kFixed leaves the remaining stock labels as they are.
    for (int i = 0; i < kFixed; ++i)
        if (const SSouvenirInfoData* d = souvenirAt(i)) mFixed[i].stock->setString(datatext::key(d->num));

    // Nothing is on sale: the stand, the panel and the reward pictures stay hidden until a tap
    // chooses a souvenir.
    if (s.mSouvenirShop == 0) {
        mOnSale.button->setVisible(false);
        mPanel->setVisible(false);
        for (SSouvenirInfoFrame& r : mRewardPics) r.button->setVisible(false);
    } else {
        // The state holds an id, while mShown is an index, so it is looked up again. If the list
        // lacks the id, souvenirAt gives null and the panel works from the id alone.
        mShown = s.getSouvenirIndexByID(s.mSouvenirShop);
        refreshCurSellSouvenirInfo();
    }

    // mSouvenirCd is an end time: 1000 stored with the server at 940 leaves 60 seconds, and with
    // the server at 1000 the wait is over.
    const int left = eng::satSub(s.mSouvenirCd, MNetData::share()->currentServerTime());
    if (left < 1) {
        mCountdown.start(0);
        hideTimer();
        // Selling is off after every refresh. Only btn_Souvenir_Callback turns it on, when the
        // tapped souvenir has stock.
        mSell->setEnabled(false);
        // With the wait over, proceeds can be collected only if a souvenir was on sale.
        mCollect->setEnabled(s.mSouvenirShop != 0);
    } else {
        mCountdown.start(left);
        mRemain->setString(Utils::clockText(mCountdown.seconds));
        mRemain->setVisible(true);
        mRemainPicture->setVisible(true);
        mClear->setVisible(true);
        // While the wait runs, neither a new sale nor collecting is possible, leaving the clear
        // button as the way to shorten it.
        mSell->setEnabled(false);
        mCollect->setEnabled(false);
    }
    refreshSpecialSouvenirInfo();
}

// Fills the stand and the panel for two cases: the souvenir on sale, or the one just tapped while
// nothing is on sale.
void CSouvenirSell::refreshCurSellSouvenirInfo() {
    BusinessState& s = business();
    mPanel->setVisible(true);
    mOnSale.button->setVisible(true);
    if (mOnSale.stockFrame) mOnSale.stockFrame->setVisible(false);
    if (mOnSale.stock) mOnSale.stock->setVisible(false);
    // The parts that belong to special souvenirs are cleared first, so the early returns below
    // cannot leave those of the last one shown.
    mRandomLine->setVisible(false);
    for (SSouvenirInfoFrame& r : mRewardPics) r.button->setVisible(false);

    const SSouvenirInfoData* at = souvenirAt(mShown);
    if (!at && s.mSouvenirShop == 0) return;
    // The souvenir on sale goes before the tapped one. The return above guarantees that `at` is
    // set whenever its id is read here.
    const int id = s.mSouvenirShop != 0 ? s.mSouvenirShop : at->id;

    if (const FixedSouvenir* f = fixedSouvenir(id)) {
        setIcon(mOnSale, id, f->icon);
        setName(screenart::lang(f->name));
        // The money kind decides which amount of the list entry is shown. An id on sale that the
        // list lacks shows 0.
        const int amount = !at ? 0 : std::string(f->money) == "qiubi" ? at->addQiubi : at->addYanjiu;
        setProceeds(f->money, datatext::key(amount));
        mCostLine->setVisible(f->priced);
        mCostAmount->setVisible(f->priced);
        if (f->priced) {
            // Set before lineThenAmount, which measures this label.
            mCostAmount->setString(salePriceText(s.mSouvenirNextUsd));
            lineThenAmount(mCostLine, mCostAmount, mPanel->getContentSize().width - kPanelMargin);
        }
        return;
    }
    if (id < 1) return;
    // A special souvenir has no cost line. Both labels are hidden because a fixed one may have
    // shown them before.
    mCostLine->setVisible(false);
    mCostAmount->setVisible(false);
    const Item* item = ItemData::share()->getItem(id);
    if (!item) return;
    setIcon(mOnSale, id, kItemFrame);
    setName(item->name);
    // For an item the proceeds come from the item table, not from the list entry's addYanjiu or
    // addQiubi.
    setProceeds(item->pairKey, datatext::key(item->pairCount));
    if (item->getItems.empty()) return;
    mRandomLine->setVisible(true);
    // Only the first kRewards are drawn, one for each picture that exists. The pictures left over
    // stay hidden from above.
    for (size_t k = 0; k < item->getItems.size() && k < static_cast<size_t>(kRewards); ++k) {
        SSouvenirInfoFrame& r = mRewardPics[k];
        const int rewardId = item->getItems[k].a;
        r.button->setVisible(true);
        // The picture's number stays -1, so a tap on it opens the description of the item named
        // here.
        r.button->mUserText = datatext::key(rewardId);
        if (r.icon) r.icon->removeFromParentAndCleanup(true);
        r.icon = itemIcon(rewardId);
        r.button->addChild(r.icon, kIconZ);
    }
}

void CSouvenirSell::setName(const std::string& name) {
    mName->setString(name);
    // Fitted after the text is set, to the panel's width less both margins: a panel of 200 leaves
    // 170.
    textfit::toWidth(mName, mPanel->getContentSize().width - 2 * kPanelMargin);
}

// Both texts are set before lineThenAmount runs, because the place of the amount depends on the
// widths of both.
void CSouvenirSell::setProceeds(const std::string& moneyKind, const std::string& amount) {
    mGetLine->setString(proceedsText(moneyKind));
    mGetAmount->setString(amount);
    lineThenAmount(mGetLine, mGetAmount, mPanel->getContentSize().width - kPanelMargin);
}

void CSouvenirSell::refreshSpecialSouvenirInfo() {
    const int n = static_cast<int>(business().mSouvenirList.size());
    for (size_t k = 0; k < mSpecials.size(); ++k) {
        SSouvenirInfoFrame& f = mSpecials[k];
        // The list index of frame k on this page. If kPerPage were 4, frame 1 of page 2 would show
        // entry 4 + 3 + 1 = 8.
        const int p = (mPage - 1) * kPerPage + kFixed + static_cast<int>(k);
        // The last page may be part full, and its spare frames are hidden until another page needs
        // them.
        if (p >= n) {
            f.button->setVisible(false);
            continue;
        }
        const SSouvenirInfoData& d = business().mSouvenirList[static_cast<size_t>(p)];
        f.button->setVisible(true);
        // The frames are shared between pages, so the index is written anew each time. Without
        // this a tap would choose the entry the frame was made for.
        f.button->mUserNumber = p;
        f.button->mUserText = datatext::key(d.id);
        // Drawn from the item table alone: an item it lacks shows the
        // default item picture.
        if (f.icon) f.icon->removeFromParentAndCleanup(true);
        f.icon = itemIcon(d.id);
        f.button->addChild(f.icon, kIconZ);
        f.stock->setString(datatext::key(d.num));
    }
}

void CSouvenirSell::update(float dt) {
    // step tells whether the shown time changed; without a change there is nothing to draw or
    // decide.
    if (!mCountdown.step(dt)) return;
    mRemain->setString(Utils::clockText(mCountdown.seconds));
    if (mCountdown.seconds > 0) return;
    // The wait has run out while the page is open, so the controls are brought to the state a
    // refresh would give a finished sale. btn_Collect_Callback still checks that something is on
    // sale before it sends.
    hideTimer();
    mSell->setEnabled(false);
    mCollect->setEnabled(true);
}

void CSouvenirSell::showProceedsPrompt() {
    // proceedsPrompt turns the stored proceeds into a text and an item, and also decides whether
    // there is anything to show.
    const centers::ProceedsPrompt p = centers::proceedsPrompt(business().mSouvenirAdd);
    if (p.show) MainLayer::share()->showItemPromptBox(p.text, p.item);
}

void CSouvenirSell::NetCmdReceived(MProtocolType type, void*) {
    switch (type) {
    case PT_SelSouvenir:
        // The work runs as an action of this layer, after the dispatch. The tutorial's step comes
        // after the refresh, when the buttons have their new states.
        runAction(eng::CallFunc::create([this] {
            refreshSouvenirSellInfo();
            MainLayer::share()->guiding();
        }));
        break;
    case PT_GetSouvenirSellReward:
        // The page is repainted first, so the prompt about the proceeds appears over the new
        // state.
        runAction(eng::CallFunc::create([this] {
            refreshSouvenirSellInfo();
            showProceedsPrompt();
        }));
        break;
    case PT_ClearSouvenirSellCD: runAction(eng::CallFunc::create([this] { refreshSouvenirSellInfo(); })); break;
    default: break;
    }
}

void CSouvenirSell::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutSouvenirSell();
}

void CSouvenirSell::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    ml->goOutSouvenirSell();
    ml->gotoBusinessCenter();
}

// One callback serves the souvenirs and the reward pictures, told apart by the sign of
// mUserNumber.
void CSouvenirSell::btn_Souvenir_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    AudioManager::share()->playEffectClickButton();
    if (b->mUserNumber < 0) {
        // A reward picture is no list entry. It opens the description of the item id kept as text
        // and does not touch the choice.
        MainLayer::share()->gotoPublicItemDes(datatext::toInt(b->mUserText), false);
        return;
    }
    // While a souvenir is on sale, a tap changes neither the panel nor mShown. The tutorial is
    // still told of the tap.
    if (business().mSouvenirShop == 0) {
        mShown = b->mUserNumber;
        const SSouvenirInfoData* d = souvenirAt(mShown);
        // An empty stock, or an index outside the list, leaves the panel and the buttons as they
        // were.
        if (d && d->num > 0) {
            refreshCurSellSouvenirInfo();
            mSell->setEnabled(true);
            mCollect->setEnabled(false);
        }
    }
    MainLayer::share()->guiding();
}

void CSouvenirSell::btn_Sell_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (business().mSouvenirShop != 0) return;
    // The request carries the entry's key, not its id or its index. An index outside the list
    // sends nothing.
    if (const SSouvenirInfoData* d = souvenirAt(mShown)) MyDatabase::share()->RSelSouvenir(d->key);
}

void CSouvenirSell::btn_Collect_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (business().mSouvenirShop != 0) MyDatabase::share()->RGetSouvenirSellReward();
}

void CSouvenirSell::btn_Clear_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (business().mSouvenirShop == 0) return;
    // clearCdBlocks turns the seconds still on the clock into the number named between the two
    // halves of the question, so it is worked out at the moment of the tap.
    const std::string text = screenart::lang("c_public_clearCDDes1") + datatext::key(centers::clearCdBlocks(mCountdown.seconds)) +
                             screenart::lang("c_public_clearCDDes2");
    // Only asks. The request itself is sent by clearConfirmed.
    MainLayer::share()->showDialogWithStringAndTwoBtn(text.c_str(), this,
                                                      callfunc_selector(CSouvenirSell::clearConfirmed), nullptr,
                                                      nullptr, "");
}

void CSouvenirSell::clearConfirmed() { MyDatabase::share()->RClearSouvenirSellCD(); }

void CSouvenirSell::btn_Left_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    // Keeps mPage from falling below 1, even if the tap arrives while the button should be off.
    if (mPage <= 1) return;
    --mPage;
    refreshSpecialSouvenirInfo();
    setPageButtons();
}

void CSouvenirSell::btn_Right_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    if (mPage >= mPageCount) return;
    // The page number must change first, since both calls below read it: one for the entries to
    // draw, the other for the ends.
    ++mPage;
    refreshSpecialSouvenirInfo();
    setPageButtons();
}

GAME_SCREEN(gotoSouvenirSell, &CSouvenirSell::create);
