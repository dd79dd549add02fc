/*
 * Builds the text of a project data file from the global settings, the editor preferences and the
 * project's entity records, then saves it. FormatProjectData has a DataWriter append everything to
 * one string: the settings first, then a "properties" element per record, both laid out by key
 * tables. While values are appended, characters the format cannot hold are replaced or dropped,
 * and ChangeNotes gathers the affected places into a message for the caller. WriteProjectFile
 * completes the text before it touches the disk, makes the last folder if needed and hands the
 * text to the atomic write.
 */
#include "editor/project/ProjectWriter.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "editor/project/AtomicFileWriter.h"
#include "editor/project/EntityKeys.h"
#include "editor/project/FileText.h"
#include "editor/project/MultiLineText.h"
#include "editor/project/NumberText.h"
#include "editor/project/ProjectFile.h"
#include "editor/project/ProjectSettings.h"
#include "editor/project/SettingKeys.h"

namespace {

using Scenewright::AppendInteger;
using Scenewright::AppendReal;

constexpr std::string_view kLeftAngle = "\xE2\x80\xB9";   // U+2039
constexpr std::string_view kRightAngle = "\xE2\x80\xBA";  // U+203A
// Limits the lines of the message, not the count: further changes are still counted and summed up
// in its last line.
constexpr size_t kMaxNoteLines = 20;

// Where a value stands, put in words only when a note needs it.
struct Place {
    // The views borrow from the key tables and from the record being written, so a Place must not
    // outlive them. ChangeNotes stores the described text instead of the Place for this reason.
    std::string_view setting;     // a setting's key; empty for an entity's value
    size_t entity = 0;            // the entity's position in the file, from 1
    std::string_view entityName;
    std::string_view key;

    std::string Describe() const
    {
        if (!setting.empty()) {
            return "setting \"" + std::string(setting) + "\"";
        }
        return "entity " + std::to_string(entity) + " (\"" + std::string(entityName) + "\"), key \"" +
               std::string(key) + "\"";
    }
};

// Collects which values were changed, one line per value.
class ChangeNotes {
public:
    void Add(const Place& where, bool angles, bool dropped, bool layout)
    {
        // Counted before the limit is checked, so count can exceed the number of lines, which
        // Message relies on.
        ++count;
        if (lines.size() >= kMaxNoteLines) {
            return;
        }
        std::string line = "- " + where.Describe() + ":";
        if (angles) {
            line += " '<' and '>' saved as '\xE2\x80\xB9' and '\xE2\x80\xBA';";
        }
        if (dropped) {
            line += " NUL characters left out;";
        }
        if (layout) {
            line += " tabs and line breaks saved as spaces;";
        }
        // Removes the last reason's semicolon. At least one of the three flags must be set, or
        // this would remove the colon after the place instead.
        line.pop_back();
        lines.push_back(std::move(line));
    }

    std::string Message() const
    {
        // An empty message means that nothing was changed, so a caller can test for that.
        if (count == 0) {
            return {};
        }
        std::string message = "Some values held characters that the project data file cannot store "
                              "and were saved changed:\n";
        for (const std::string& line : lines) {
            message += line + "\n";
        }
        // With 23 changed values there are 20 lines, and the message ends in "- and 3 more".
        if (count > lines.size()) {
            message += "- and " + std::to_string(count - lines.size()) + " more\n";
        }
        return message;
    }

private:
    std::vector<std::string> lines;
    size_t count = 0;
};

// Appends elements to one growing string. Tags and keys go out unchecked, so they must be plain
// names, while text values pass through AppendClean. The notes are held by reference and must
// outlive the writer.
class DataWriter {
public:
    explicit DataWriter(ChangeNotes& notes) : notes(notes) {}

    // Gives out the string itself rather than a copy, so that FormatProjectData can move it out at
    // the end.
    std::string& Text() { return out; }

    void Open(std::string_view indent, std::string_view tag)
    {
        out += indent;
        out += '<';
        out += tag;
        out += ">\n";
    }

    void Close(std::string_view indent, std::string_view tag)
    {
        out += indent;
        out += "</";
        out += tag;
        out += ">\n";
    }

    void Integer(std::string_view indent, std::string_view key, int32_t value)
    {
        Start(indent, key);
        AppendInteger(out, value);
        End(key);
    }

    void Real(std::string_view indent, std::string_view key, float value)
    {
        Start(indent, key);
        AppendReal(out, value);
        End(key);
    }

    // A value outside a text: kept whole, but what the format cannot hold
    // is changed and noted (see the header).
    void Value(std::string_view indent, std::string_view key, std::string_view value, const Place& where)
    {
        Start(indent, key);
        AppendClean(value, false, where);
        End(key);
    }

    // One line of a text: tabs and carriage returns survive inside a text.
    void TextLine(std::string_view indent, std::string_view line, const Place& where)
    {
        Start(indent, "text");
        AppendClean(line, true, where);
        End("text");
    }

private:
    void Start(std::string_view indent, std::string_view key)
    {
        out += indent;
        out += '<';
        out += key;
        out += '>';
    }

    void End(std::string_view key)
    {
        out += "</";
        out += key;
        out += ">\n";
    }

    // Copies the value in runs: start marks the first byte not yet copied, and a special character
    // flushes the run before it, then adds its replacement or nothing. For "a<b" the run "a" goes
    // out at i = 1, U+2039 follows, start becomes 2, and "b" goes out after the loop. However many
    // characters change, the value gets one note.
    void AppendClean(std::string_view value, bool inText, const Place& where)
    {
        // Values that are not UTF-8 are taken as Windows-1252, as the reader
        // takes them, so the file holds UTF-8 only.
        std::string converted;
        // ASCII is already valid UTF-8 and needs no copy. Otherwise value is pointed at converted,
        // which is declared outside this block so that it lives until the last append.
        if (!Scenewright::IsAscii(value)) {
            converted.assign(value);
            Scenewright::MakeValueUtf8(converted);
            value = converted;
        }
        bool angles = false;
        bool dropped = false;
        bool layout = false;
        size_t start = 0;
        for (size_t i = 0; i < value.size(); ++i) {
            const char c = value[i];
            // Testing single bytes is enough in UTF-8, since the bytes of a multi-byte character
            // are all 0x80 or above and cannot match these.
            const bool special = c == '<' || c == '>' || c == '\0' ||
                                 (!inText && (c == '\t' || c == '\n' || c == '\r'));
            if (!special) {
                continue;
            }
            out.append(value.data() + start, i - start);
            start = i + 1;
            if (c == '<') {
                out += kLeftAngle;
                angles = true;
            } else if (c == '>') {
                out += kRightAngle;
                angles = true;
            } else if (c == '\0') {
                dropped = true;
            } else {
                out += ' ';
                layout = true;
            }
        }
        // Writes the tail after the last special character; a value without one is copied here
        // whole, as start is still 0.
        out.append(value.data() + start, value.size() - start);
        if (angles || dropped || layout) {
            notes.Add(where, angles, dropped, layout);
        }
    }

    std::string out;
    ChangeNotes& notes;
};

// The base resolution is what the reader takes "width" and "height" for;
// a project never loaded has only its working resolution.
void BaseResolution(int32_t& width, int32_t& height)
{
    // One nonzero base size is enough to choose the base pair, so width and height come from the
    // same pair. Base 0 x 0 with a working size of 1280 x 720 gives 1280 x 720; base 800 x 0 is
    // chosen as it stands, has a zero height and ends as 640 x 960.
    const bool hasBase = ProjectSettings::baseWidth != 0.0f || ProjectSettings::baseHeight != 0.0f;
    width = Scenewright::RealToInteger(hasBase ? ProjectSettings::baseWidth : ProjectSettings::width);
    height = Scenewright::RealToInteger(hasBase ? ProjectSettings::baseHeight : ProjectSettings::height);
    // The reader turns a zero size into 640 x 960; saving that size directly
    // makes a second save give the same file.
    if (width == 0 || height == 0) {
        width = 640;
        height = 960;
    }
}

void WriteSettings(DataWriter& writer)
{
    constexpr std::string_view indent = "\t\t";
    int32_t width = 0;
    int32_t height = 0;
    BaseResolution(width, height);
    writer.Open("", "project");
    writer.Open("\t", "settings");
    for (const Scenewright::SettingKey& key : Scenewright::SettingKeys()) {
        const Place where{key.name, 0, {}, {}};
        // These three are matched by name before the kind is looked at, because their table
        // pointers lead to the working size and the stored orientation, not to what is saved.
        if (key.name == "width") {
            writer.Integer(indent, key.name, width);
        } else if (key.name == "height") {
            writer.Integer(indent, key.name, height);
        } else if (key.name == "orientation") {
            // Derived from the sizes just written, so the file cannot contradict itself: 720 x
            // 1280 gives "Portrait", 1280 x 720 gives "Landscape", and so does a square.
            writer.Value(indent, key.name, height > width ? "Portrait" : "Landscape", where);
        } else {
            switch (key.kind) {
            case Scenewright::SettingKind::IntegerAsReal:
                writer.Integer(indent, key.name, Scenewright::RealToInteger(*key.real));
                break;
            case Scenewright::SettingKind::Integer:
                writer.Integer(indent, key.name, *key.integer);
                break;
            case Scenewright::SettingKind::Flag:
                writer.Integer(indent, key.name, *key.flag ? 1 : 0);
                break;
            case Scenewright::SettingKind::Text:
                writer.Value(indent, key.name, *key.text, where);
                break;
            }
        }
    }
    writer.Close("\t", "settings");
    writer.Close("", "project");
}

// Takes where by value, so its key can change from element to element without touching the
// caller's copy.
void WriteAnimations(DataWriter& writer, const ProjectEntityRecord& record, Place where)
{
    constexpr std::string_view indent = "\t\t";
    for (const ProjectAnimationRecord& animation : record.animations) {
        where.key = "animset";
        // The name must come first: on reading, "animset" starts a new animation and the keys
        // after it go to the latest one. Written later, the speed would land on the previous
        // animation.
        writer.Value(indent, where.key, animation.name, where);
        writer.Real(indent, "animspeed", animation.speed);
        writer.Integer(indent, "animloop", animation.loop);
        where.key = "animsetsubimage";
        writer.Value(indent, where.key, animation.atlas, where);
        where.key = "animframe";
        for (const std::string& frame : animation.frames) {
            writer.Value(indent, where.key, frame, where);
        }
    }
}

// Writes one record by walking the key table, so the table fixes the order of the elements. Zero
// numbers and empty Text fields are written too; custom strings and animations give as many
// elements as the record holds.
void WriteRecord(DataWriter& writer, const ProjectEntityRecord& record, size_t index)
{
    constexpr std::string_view indent = "\t\t";
    writer.Open("\t", "properties");
    for (const Scenewright::EntityKey& key : Scenewright::EntityKeys()) {
        // The index counts from 0, but notes name the entity by its position from 1.
        const Place keyWhere{{}, index + 1, record.name, key.name};
        switch (key.kind) {
        case Scenewright::EntityKeyKind::Text:
            writer.Value(indent, key.name, record.*(key.text), keyWhere);
            break;
        case Scenewright::EntityKeyKind::Integer:
            writer.Integer(indent, key.name, record.*(key.integer));
            break;
        case Scenewright::EntityKeyKind::Real:
            writer.Real(indent, key.name, record.*(key.real));
            break;
        case Scenewright::EntityKeyKind::TextLine:
            Scenewright::ForEachTextLine(record.text,
                                         [&](std::string_view line) { writer.TextLine(indent, line, keyWhere); });
            break;
        case Scenewright::EntityKeyKind::Custom:
            for (const std::string& custom : record.customValues) {
                writer.Value(indent, key.name, custom, keyWhere);
            }
            break;
        case Scenewright::EntityKeyKind::AnimSet:
            // Writes the animations complete at this one key, so that the keys of two animations
            // do not mix.
            WriteAnimations(writer, record, keyWhere);
            break;
        case Scenewright::EntityKeyKind::AnimSpeed:
        case Scenewright::EntityKeyKind::AnimLoop:
        case Scenewright::EntityKeyKind::AnimFrame:
        case Scenewright::EntityKeyKind::AnimAtlas:
        case Scenewright::EntityKeyKind::Ignored:
            // Written with their animation, or never kept.
            break;
        }
    }
    writer.Close("\t", "properties");
}

// A new project's "media" folder may not exist yet; its project folder must.
bool MakeMissingFolder(const std::string& path, std::string& error)
{
    // Only the last level is made: for "/p/media/data.zntd" that is "/p/media", and mkdir fails if
    // "/p" does not exist.
    const size_t slash = path.rfind('/');
    // A bare file name lies in the current folder and "/name" in the root, so there is no folder
    // to make.
    if (slash == std::string::npos || slash == 0) {
        return true;
    }
    const std::string folder = path.substr(0, slash);
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) {
        return true;
    }
    // EEXIST counts as success, since another process may make the folder between the stat and
    // this call.
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        error = "Could not save \"" + path + "\": could not make the folder \"" + folder + "\": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

std::string FormatProjectData(const cProjectFile& project, std::string* notes)
{
    ChangeNotes changes;
    DataWriter writer(changes);
    WriteSettings(writer);
    const std::vector<ProjectEntityRecord>& records = project.GetEntityRecords();
    // A project without records gets no "entity" element at all, not an empty one.
    if (!records.empty()) {
        writer.Open("", "entity");
        for (size_t i = 0; i < records.size(); ++i) {
            WriteRecord(writer, records[i], i);
        }
        writer.Close("", "entity");
    }
    // Asked for after everything is written, when the notes are complete; an earlier message in
    // the caller's string is replaced, by an empty one if nothing changed.
    if (notes) {
        *notes = changes.Message();
    }
    // The move is needed because Text returns a reference, which would otherwise be copied; the
    // writer is not used again.
    return std::move(writer.Text());
}

bool WriteProjectFile(const cProjectFile& project, const std::string& path, std::string& error, std::string* notes)
{
    // Cleared first, so a reason left from an earlier save is not taken for this one's.
    error.clear();
    // Formatting comes before the disk work, so notes is filled in even when the save then fails.
    const std::string data = FormatProjectData(project, notes);
    if (!MakeMissingFolder(path, error)) {
        return false;
    }
    return Scenewright::WriteFileAtomically(path, data, error);
}
