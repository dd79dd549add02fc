#pragma once
// The one rule for a multi-line text in the data file, kept by the reader
// and the writer alike: each "text" element holds one line, lines are joined
// with line feeds, and no line feed follows the last line. So a text read
// and saved any number of times keeps its exact lines.

#include <string>
#include <string_view>

namespace Scenewright {

/// Called before the value of a "text" element is appended to text:
/// starts a new line unless this is the first element (linesSoFar 0).
inline void BeginTextLine(std::string& text, int linesSoFar)
{
    if (linesSoFar > 0) {
        text += '\n';
    }
}

/// Calls line(view) for each line of text, in order: none for an empty
/// text, and an empty last line for a text that ends in a line feed.
template <class LineHandler>
void ForEachTextLine(std::string_view text, LineHandler&& line)
{
    if (text.empty()) {
        return;
    }
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            line(text.substr(start));
            return;
        }
        line(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace Scenewright
