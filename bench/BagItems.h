#pragma once
// One bag item of a realistic answer, numbered i: the shape init/main's
// "props" and init/data's "data" share.
#include <sstream>
#include <string>

inline std::string benchBagItem(int i) {
    std::ostringstream o;
    o << "{\"id\":" << 1000 + i % 200 << ",\"key\":" << 500000 + i << ",\"num\":" << 1 + i % 20
      << ",\"lv\":" << i % 10 << ",\"slv\":" << i % 3 << ",\"sgr\":\"0." << i % 10 << "\",\"bag\":1,\"pos\":"
      << 100 * (1 + i % 4) + i % 75 << ",\"sell\":" << i * 3
      << ",\"equ\":[[\"attack\"," << i % 50 << ".5,\"defence\"," << i % 30 << "],[\"speed\",3,\"power\",1.5]]}";
    return o.str();
}
