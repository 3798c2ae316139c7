#pragma once
// The shape every static table follows: a process-wide instance made on the
// first share(), filled once from one XML file, answering lookups for the
// whole run. A file that cannot be read or parsed leaves the table empty and
// unloaded, so a later load() tries again.
//
//   class ItemData : public StaticTable<ItemData> {
//   public:
//       static constexpr const char* kFile = "public/item/item.xml";
//       void clear();
//   private:
//       friend class StaticTable<ItemData>;
//       void readRoot(const TiXmlElement* root);
//   };
#include <tinyxml.h>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "framework/XmlUtil.h"

template <class K, class V>
void DeletePointerFromMap(std::map<K, V*>& m) {
    for (auto& kv : m) delete kv.second;
    m.clear();
}
template <class T>
void DeletePointerFromVector(std::vector<T*>& v) {
    for (T* p : v) delete p;
    v.clear();
}
template <class T>
void DeletePointerFromList(std::list<T*>& l) {
    for (T* p : l) delete p;
    l.clear();
}

namespace tablefile {
// The bytes of a packaged table: the name is resolved through ResManager
// (an updated copy wins over the packaged one), then read through the
// engine's file utilities. False when the file cannot be read.
bool readResource(const char* name, std::string& bytes);
// The bytes of a file at a path (absolute, or resolved by the engine).
bool readPath(const std::string& path, std::string& bytes);
// Parses bytes into doc; false (logged, naming `file`) when not XML.
bool parse(TiXmlDocument& doc, const std::string& bytes, const char* file);
}  // namespace tablefile

// The child elements of a row read by position; a missing cell reads "".
class XmlRow {
public:
    explicit XmlRow(const TiXmlElement* row) : m_cells(xmlutil::children(row)) { xmlutil::ReadingFile::atRow(row); }
    // Text of the n-th child (0-based); "" when missing or empty.
    std::string text(size_t n) const { return n < m_cells.size() ? xmlutil::text(m_cells[n]) : std::string(); }
    const TiXmlElement* child(size_t n) const { return n < m_cells.size() ? m_cells[n] : nullptr; }
    int integer(size_t n) const;  // atoi of text(n)
    size_t size() const { return m_cells.size(); }

private:
    std::vector<const TiXmlElement*> m_cells;
};

template <class T>
class StaticTable {
public:
    static T* share() {
        if (!sInstance) sInstance = new T();
        return sInstance;
    }
    static void destroy() {
        delete sInstance;
        sInstance = nullptr;
    }

    bool isLoaded() const { return loaded; }

    // Reads the table's packaged file once; later calls return at once.
    void load() {
        if (loaded) return;
        std::string bytes;
        if (!tablefile::readResource(T::kFile, bytes)) return;
        loadFromBytes(bytes);
    }
    // The same from a given file (tests, tools).
    bool loadFromFile(const std::string& path) {
        if (loaded) return true;
        std::string bytes;
        if (!tablefile::readPath(path, bytes)) return false;
        return loadFromBytes(bytes);
    }
    bool loadFromBytes(const std::string& bytes) {
        if (loaded) return true;
        xmlutil::ReadingFile reading(T::kFile);  // a value refused while reading names the file
        TiXmlDocument doc;
        if (!tablefile::parse(doc, bytes, T::kFile)) return false;
        T* self = static_cast<T*>(this);
        self->clear();
        self->readRoot(doc.RootElement());
        loaded = true;
        return true;
    }

    StaticTable(const StaticTable&) = delete;
    StaticTable& operator=(const StaticTable&) = delete;

protected:
    StaticTable() = default;
    ~StaticTable() = default;
    bool loaded = false;

private:
    inline static T* sInstance = nullptr;
};
