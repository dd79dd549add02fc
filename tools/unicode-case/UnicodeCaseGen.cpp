// Build-time generator of the engine's case tables. Reads the Unicode
// character database (CaseFolding.txt, UnicodeData.txt, SpecialCasing.txt,
// DerivedAge.txt) and writes a C++ source with three range tables: full case
// folding, full upper case and simple lower case. The engine's case mapping is
// fixed at Unicode 9.0, so the newer database shipped by the system is cut
// back: a mapping is kept only when its source and every target character
// were assigned in 9.0 or earlier.
//
// Usage: unicode_case_gen <database folder> <output .cpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kMaxAge = 900;  // Unicode 9.0, as major * 100 + minor

// Two mapped code points further apart than this start a new range: the
// zero entries of a smaller gap cost less than another range to search.
constexpr uint32_t kRangeGap = 192;

using Mapping = std::vector<uint32_t>;
using Table = std::map<uint32_t, Mapping>;

[[noreturn]] void Fail(const std::string& why)
{
    std::cerr << "unicode_case_gen: " << why << "\n";
    std::exit(1);
}

std::string Trim(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return "";
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The data fields of a database line: comment removed, split at ';'.
std::vector<std::string> Fields(std::string line)
{
    const size_t hash = line.find('#');
    if (hash != std::string::npos)
        line.erase(hash);
    std::vector<std::string> fields;
    if (Trim(line).empty())
        return fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ';'))
        fields.push_back(Trim(field));
    return fields;
}

Mapping CodePoints(const std::string& text)
{
    Mapping out;
    std::stringstream in(text);
    std::string hex;
    while (in >> hex)
        out.push_back(static_cast<uint32_t>(std::stoul(hex, nullptr, 16)));
    return out;
}

std::vector<std::vector<std::string>> ReadFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        Fail("cannot read " + path + " (install the unicode-data package)");
    std::vector<std::vector<std::string>> lines;
    std::string line;
    while (std::getline(in, line)) {
        auto fields = Fields(line);
        if (!fields.empty())
            lines.push_back(std::move(fields));
    }
    return lines;
}

class Ages {
public:
    explicit Ages(const std::string& path)
    {
        for (const auto& f : ReadFile(path)) {
            if (f.size() < 2)
                continue;
            const std::string& span = f[0];
            const size_t dots = span.find("..");
            const uint32_t first = static_cast<uint32_t>(std::stoul(span.substr(0, dots), nullptr, 16));
            const uint32_t last = dots == std::string::npos
                                      ? first
                                      : static_cast<uint32_t>(std::stoul(span.substr(dots + 2), nullptr, 16));
            const size_t dot = f[1].find('.');
            const int age = std::stoi(f[1].substr(0, dot)) * 100 + std::stoi(f[1].substr(dot + 1));
            spans.push_back({first, last, age});
        }
        if (spans.empty())
            Fail("no ages in " + path);
    }

    bool Old(uint32_t cp) const
    {
        for (const auto& s : spans)
            if (cp >= s.first && cp <= s.last)
                return s.age <= kMaxAge;
        return false;  // unassigned
    }

    bool Old(uint32_t source, const Mapping& targets) const
    {
        return Old(source) &&
               std::all_of(targets.begin(), targets.end(), [this](uint32_t t) { return Old(t); });
    }

private:
    struct Span {
        uint32_t first, last;
        int age;
    };
    std::vector<Span> spans;
};

Table Folding(const std::string& dir, const Ages& ages)
{
    Table table;
    for (const auto& f : ReadFile(dir + "/CaseFolding.txt")) {
        if (f.size() < 3 || (f[1] != "C" && f[1] != "F"))
            continue;
        const uint32_t source = CodePoints(f[0]).at(0);
        const Mapping targets = CodePoints(f[2]);
        if (ages.Old(source, targets))
            table[source] = targets;
    }
    return table;
}

void SimpleCases(const std::string& dir, const Ages& ages, Table& upper, Table& lower)
{
    for (const auto& f : ReadFile(dir + "/UnicodeData.txt")) {
        if (f.size() < 14)
            continue;
        const uint32_t source = CodePoints(f[0]).at(0);
        if (!f[12].empty()) {
            const Mapping u = CodePoints(f[12]);
            if (ages.Old(source, u))
                upper[source] = u;
        }
        if (!f[13].empty()) {
            const Mapping l = CodePoints(f[13]);
            if (ages.Old(source, l))
                lower[source] = l;
        }
    }
}

// Unconditional full upper-case mappings replace the simple ones.
void SpecialUpper(const std::string& dir, const Ages& ages, Table& upper)
{
    for (const auto& f : ReadFile(dir + "/SpecialCasing.txt")) {
        if (f.size() < 4)
            continue;
        if (f.size() > 4 && !f[4].empty())
            continue;  // language- or context-dependent
        const uint32_t source = CodePoints(f[0]).at(0);
        const Mapping u = CodePoints(f[3]);
        if (u.size() == 1 && u[0] == source)
            continue;
        if (ages.Old(source, u))
            upper[source] = u;
        else
            upper.erase(source);
    }
}

// One 32-bit entry: a code point below 2^30; or top bits 01 with two 15-bit
// code points; or top bits 10 with three 10-bit code points.
uint32_t Pack(uint32_t source, const Mapping& m, bool single)
{
    if (m.size() == 1)
        return m[0];
    if (single)
        Fail("multi-character mapping in a one-character table");
    if (m.size() == 2 && m[0] < 0x8000 && m[1] < 0x8000)
        return 0x40000000u | m[0] | (m[1] << 15);
    if (m.size() == 3 && m[0] < 0x400 && m[1] < 0x400 && m[2] < 0x400)
        return 0x80000000u | m[0] | (m[1] << 10) | (m[2] << 20);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04X", source);
    Fail(std::string("mapping of U+") + hex + " does not fit an entry");
}

struct Range {
    uint32_t first, last;
};

std::vector<Range> Ranges(const Table& table)
{
    std::vector<Range> ranges;
    for (const auto& [cp, mapping] : table) {
        if (mapping.size() == 1 && mapping[0] == cp)
            continue;
        if (!ranges.empty() && cp - ranges.back().last <= kRangeGap)
            ranges.back().last = cp;
        else
            ranges.push_back({cp, cp});
    }
    return ranges;
}

void Emit(std::ostream& out, const std::string& name, const Table& table, bool single)
{
    const std::vector<Range> ranges = Ranges(table);
    for (size_t r = 0; r < ranges.size(); ++r) {
        out << "const uint32_t k" << name << r << "[] = {";
        for (uint32_t cp = ranges[r].first; cp <= ranges[r].last; ++cp) {
            if ((cp - ranges[r].first) % 8 == 0)
                out << "\n   ";
            const auto it = table.find(cp);
            const uint32_t entry =
                it == table.end() || (it->second.size() == 1 && it->second[0] == cp) ? 0 : Pack(cp, it->second, single);
            char hex[16];
            std::snprintf(hex, sizeof hex, " 0x%08X,", entry);
            out << hex;
        }
        out << "\n};\n";
    }
    out << "const UnicodeCaseRange k" << name << "Ranges[] = {\n";
    for (size_t r = 0; r < ranges.size(); ++r) {
        char line[96];
        std::snprintf(line, sizeof line, "    {0x%04X, 0x%04X, k%s%zu},\n", ranges[r].first, ranges[r].last,
                      name.c_str(), r);
        out << line;
    }
    out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        Fail("usage: unicode_case_gen <database folder> <output .cpp>");
    const std::string dir = argv[1];
    const Ages ages(dir + "/DerivedAge.txt");
    const Table fold = Folding(dir, ages);
    Table upper, lower;
    SimpleCases(dir, ages, upper, lower);
    SpecialUpper(dir, ages, upper);

    std::ostringstream out;
    out << "// Generated by tools/unicode-case from the Unicode character database,\n"
           "// cut back to the characters of Unicode 9.0. Do not edit.\n\n"
           "#include \"engine/base/UnicodeCase.h\"\n\n"
           "namespace {\n\n";
    Emit(out, "Fold", fold, false);
    Emit(out, "Upper", upper, false);
    Emit(out, "Lower", lower, true);
    out << "}  // namespace\n\n";
    for (const char* name : {"Fold", "Upper", "Lower"}) {
        out << "const UnicodeCaseTable kUnicode" << name << "Table = {k" << name << "Ranges, "
            << "static_cast<int32_t>(sizeof k" << name << "Ranges / sizeof k" << name << "Ranges[0])};\n";
    }

    const std::string path = argv[2];
    std::ofstream file(path);
    file << out.str();
    if (!file)
        Fail("cannot write " + path);
    return 0;
}
