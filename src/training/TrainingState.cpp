// The block and its getters: what the parsers write into.
#include <algorithm>

#include "data/MNetData.h"
#include "training/TrainingBlock.h"

namespace {
// Searches with find because operator[] would insert the missing key and cannot be called from the
// const getters. A missing key gives a value-initialised record, so a caller cannot tell it from a
// stored record that holds the same values.
template <class M>
typename M::mapped_type lookup(const M& m, int key) {
    auto it = m.find(key);
    return it == m.end() ? typename M::mapped_type() : it->second;
}
}  // namespace

SBaseTrainTypeConfig TrainingBlock::getBaseTrainTypeConfig(int type) const { return lookup(mBaseTrainTypeConfigs, type); }
SBaseTrainPosConfig TrainingBlock::getBaseTrainPosConfig(int pos) const { return lookup(mBaseTrainPosConfigs, pos); }
SPlayerTrainInfo TrainingBlock::getPlayerTrainInfoByKey(int key) const { return lookup(mPlayerTrainInfos, key); }
SPlayerTrainInfo TrainingBlock::getPlayerTrainInfoByPos(int pos) const { return lookup(mPosTrainInfos, pos); }
bool TrainingBlock::IsOpenStrengthenTrainType(int type) const {
    return std::find(mStrengthenTrainTypes.begin(), mStrengthenTrainTypes.end(), type) != mStrengthenTrainTypes.end();
}

namespace training {

TrainingBlock& state() { return MNetData::share()->block<TrainingBlock>(); }

// Laid out in rows of three: entry i is row i / 3 + 1, column i % 3 + 1, so entry 7 is "P32".
const char* const kAttrKeys[kAttrCount] = {"P11", "P12", "P13", "P21", "P22", "P23", "P31", "P32",
                                           "P33", "P41", "P42", "P43", "P51", "P52", "P53"};

}  // namespace training
