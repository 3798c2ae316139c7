/*
 * Builds eleven XML tables in memory and writes each to its own file in one folder under /tmp, so
 * that loaders can be timed on real files. Constructing a Files object does all the work: every
 * table is streamed into a string, write() saves it and returns its path, and the member of that
 * table keeps the path. The folder comes from dir(), which makes it on the first call and returns
 * the same name afterwards. A second Files object would therefore rewrite the same files.
 */
#pragma once
// Shared tables of realistic size (a thousand items), generated into a
// temporary folder once per process, for the table benchmarks.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace benchtables {

inline std::string dir() {
    static const std::string d = [] {
        // mkdtemp replaces the six X characters in place, so the template must be a writable array
        // and not a literal. The name is copied into a string before the array goes out of scope;
        // if no folder can be made, the files go straight into /tmp.
        char tmpl[] = "/tmp/bench_tables_XXXXXX";
        const char* p = mkdtemp(tmpl);
        return std::string(p ? p : "/tmp");
    }();
    return d;
}

inline std::string write(const char* name, const std::string& text) {
    std::string path = dir() + "/" + name;
    // The stream is a temporary that closes at the end of this statement, so the text is flushed
    // before the caller gets the path.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

struct Files {
    std::string item, level, award, formation, world, clubs, nation, skill, celebrity, hexagon, chat;
    Files() {
        std::ostringstream o;
        o << "<items>";
        // The remainders spread the rows over the categories: i = 7 gives id 1007, type 3, epos 1,
        // preq 1, elv 7 and tab 3.
        for (int i = 0; i < 1000; ++i)
            o << "<item><id>" << 1000 + i << "</id><icon>icon_" << i << "</icon><type>" << i % 4 << "</type><name>Item "
              << i << "</name><desc>Description of item number " << i << " in the bag</desc><stack>99</stack><epos>"
              << i % 6 << "</epos><preq>" << i % 3 << "</preq><sell>" << i << "</sell><p10>1</p10><pair>P:" << i
              << ":2</pair><get>1:2:3:4,5:6:7:8</get><deg>5</deg><elv>" << i % 50 << "</elv><tab>" << i % 4
              << "</tab></item>";
        o << "</items>";
        item = write("item.xml", o.str());
        std::ostringstream l;
        l << "<level><self>";
        // One flat list of number pairs, with a comma before each pair but the first: it starts
        // 1,100,2,400 and ends 100,1000000.
        for (int i = 1; i <= 100; ++i) l << (i > 1 ? "," : "") << i << ',' << i * i * 100;
        l << "</self><player>";
        for (int i = 1; i <= 100; ++i) l << (i > 1 ? "," : "") << i << ',' << i * i * 50;
        l << "</player></level>";
        level = write("level.xml", l.str());
        std::ostringstream a;
        a << "<awards>";
        const char* sections[] = {"member_exit", "pei_first", "pei_s_upLv", "pei", "chapt", "manager_upLv", "build", "race"};
        // The section name is itself the element name, so each entry must be a valid XML tag.
        for (const char* s : sections) {
            a << '<' << s << '>';
            for (int i = 0; i < 30; ++i) a << "<r><k>" << i << "</k><t>Award text " << i << "</t></r>";
            a << "</" << s << '>';
        }
        a << "</awards>";
        award = write("award.xml", a.str());
        std::ostringstream f;
        f << "<f>";
        for (int i = 0; i < 20; ++i)
            f << "<layoutType><id>" << i << "</id><n>L</n><l>4,4,2</l><t>x</t><m>1,2,3</m><s>1|GK|1|1|1,2|CB|2|2|2,3|CB|2|3|3,"
              << "4|LB|2|4|4,5|RB|2|5|5,6|CM|3|6|6,7|CM|3|7|7,8|LM|3|8|8,9|RM|3|9|9,10|CF|4|1|1,11|CF|4|2|2</s>"
              << "<r>1|GK|1|1|1,2|CB|2|2|2</r></layoutType><layoutMethod><id>" << i << "</id><n>M</n><d>D</d></layoutMethod>";
        f << "</f>";
        formation = write("formation.xml", f.str());
        std::ostringstream w;
        w << "<w><a>";
        for (int i = 0; i < 10; ++i) w << "<r><id>" << i << "</id><a/><b/><c/><p>1_2</p><d/><e/><ch>1,2,3</ch></r>";
        w << "</a><c>";
        for (int i = 0; i < 60; ++i)
            w << "<r><id>" << i << "</id><a/><b/><c/><d/><e/><f/><p>1_2</p><g/><h/><rw>P:1:2,M:qiubi:100</rw></r>";
        w << "</c><t>";
        // The remainder ties each row to one of the 60 ids written above, five rows to each: rows
        // 0, 60, 120, 180 and 240 carry ch 0.
        for (int i = 0; i < 300; ++i)
            w << "<r><id>" << i << "</id><a/><b/><c/><ch>" << i % 60 << "</ch><e/><f/><x>a|b|c</x><y>0|1:2:3|P:5:1</y><n>3</n>"
              << "<ih>I:0:50,H:0:80</ih><mr>P:7:1,M:qiubi:20</mr></r>";
        w << "</t></w>";
        world = write("world.xml", w.str());
        std::ostringstream c;
        c << "<c>";
        for (int i = 0; i < 100; ++i) c << "<r><id>" << i << "</id><n>Club</n><a>1</a><b/><c/><d>2</d><p>1,2,3,4,5</p></r>";
        c << "</c>";
        clubs = write("clubs.xml", c.str());
        std::ostringstream n;
        n << "<n>";
        for (int i = 0; i < 200; ++i) n << "<r><id>" << i << "</id><n>Nation " << i << "</n></r>";
        n << "</n>";
        nation = write("nation.xml", n.str());
        std::ostringstream s;
        s << "<s>";
        // Ids step by 100 per family and a family has 40 rows, so they never collide: 0 to 39, 100
        // to 139, up to 400 to 439.
        for (int fam = 0; fam < 5; ++fam) {
            s << "<f>";
            for (int i = 0; i < 40; ++i)
                s << "<r><id>" << fam * 100 + i << "</id><a>1</a><n>Skill</n><b/><i>ic</i><c>1</c><d>2</d><e>3</e><k>M:yanjiu:5</k></r>";
            s << "</f>";
        }
        s << "</s>";
        skill = write("skill.xml", s.str());
        std::ostringstream b;
        b << "<b><t>";
        for (int i = 0; i < 30; ++i) {
            b << "<r><id>" << i << "</id><a/><b/><m>";
            // Inner ids stay unique across the rows because j is below 10: row 3 holds 30 to 34.
            for (int j = 0; j < 5; ++j) b << "<x><id>" << i * 10 + j << "</id><a/><b/><c/><n>1</n><d/></x>";
            b << "</m></r>";
        }
        b << "</t><s><r><id>1</id><a/><b/><m><x><id>1</id><a/><b/></x></m></r></s></b>";
        celebrity = write("celebrity.xml", b.str());
        std::ostringstream h;
        h << "<h>";
        for (int i = 0; i < 200; ++i) h << "<r><id>" << i << "</id><v>1,2,3,4,5,6</v></r>";
        h << "</h>";
        hexagon = write("hexagon.xml", h.str());
        std::ostringstream r;
        r << "<r>";
        for (int i = 0; i < 50; ++i) r << "<x><a>" << i << "</a><b>room</b><c>key</c></x>";
        r << "</r>";
        chat = write("chat.xml", r.str());
    }
};

}  // namespace benchtables
