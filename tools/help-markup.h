// The small markup of the help document's source (doc/help.txt):
//
//   # Title               the document's title, once, first
//   ## Section            a section; listed in the contents
//   ### Subsection        a heading inside a section
//   - item                a bullet item
//   3. item               a numbered item; the number is kept as written
//   text                  a paragraph; following lines join it
//       text              a line shown as written (four blanks, not after
//                         a list item's line)
//
// A list item continues on lines indented by at least two blanks. An empty
// line ends a block. Inside any text but shown lines, **...** marks bold words.
#pragma once

#include <string>
#include <vector>

namespace help {

struct Block {
    enum Kind { Title, Section, Subsection, Paragraph, Bullet, Numbered, Verbatim };
    Kind kind = Paragraph;
    std::string label;  // Numbered: "3."
    std::string text;   // its lines joined by single blanks, markers kept;
                        // Verbatim: the lines as written, joined by LF
    int line = 0;       // where it starts in the source, from 1
};

// A stretch of text in one font.
struct Run {
    std::string text;
    bool bold = false;
};

struct Parsed {
    std::vector<Block> blocks;
    std::string error;  // empty when the source is well formed
};

// The source as UTF-8 text; CR LF line ends are accepted.
Parsed parse(const std::string& source);

// The runs of a text, "**" markers taken out. False when a marker is left open.
bool splitRuns(const std::string& text, std::vector<Run>& runs);

// The text without its markers.
std::string plainText(const std::string& text);

}  // namespace help
