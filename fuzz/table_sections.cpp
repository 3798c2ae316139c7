// Tables whose elements are picked by name: award sections and the
// formation table's layout and method rows.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/AwardConfig.h"
#include "data/FormationData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    AwardConfig::destroy();
    AwardConfig::share()->loadFromBytes(bytes);
    for (int type = 0; type < 15; ++type) (void)AwardConfig::share()->getAwardItem(type, "1");
    AwardConfig::destroy();

    FormationData::destroy();
    FormationData* f = FormationData::share();
    f->loadFromBytes(bytes);
    for (const LayoutType* l : f->layouts()) {
        int n = f->getCurformationMethodNumber(l->id);
        for (int i = -1; i <= n; ++i) (void)f->getLayoutMethodByIndex(l->id, i);
    }
    FormationData::destroy();
    return 0;
}
