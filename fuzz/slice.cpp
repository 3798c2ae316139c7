// The cut-out animation file: any bytes parse or fail cleanly, and every
// piece can be placed with the width of the module it names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "eng/Log.h"
#include "widgets/SliceFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)once;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    slice::Document doc;
    if (!slice::parse(bytes, doc, "fuzz input")) return 0;
    for (const slice::Frame& frame : doc.frames)
        for (const slice::Piece& p : frame.pieces) {
            bool known = p.module >= 0 && static_cast<size_t>(p.module) < doc.modules.size();
            (void)slice::place(p, known ? doc.modules[static_cast<size_t>(p.module)].w : 0);
        }
    return 0;
}
