/*
 * Parses the help source line by line into blocks, then checks the bold markers of each block that
 * is not verbatim; on any error the result holds no blocks and a message with a line number. parse
 * trims each line's right end, rejects tabs, asks continues whether the line joins the last open
 * block, and otherwise has startBlock begin a new one. Headings close at once and an empty line
 * closes any block. splitRuns alternates plain and bold at each "**", and plainText joins those
 * runs.
 */
#include "help-markup.h"

#include <cctype>

namespace help {

namespace {

// Trailing tabs are dropped here too, so only a tab inside a line is reported.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

std::string trimLeft(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

// rfind from position 0 matches only at the start, never further in.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// "12. text": the label "12." and the text; false for anything else.
bool numberedItem(const std::string& line, std::string& label, std::string& text) {
    // "12. text" gives i = 2 and a match on ". ", so the label is "12." and the text "text";
    // "12.text" or ". x" give false.
    size_t i = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
    if (i == 0 || line.compare(i, 2, ". ") != 0) return false;
    label = line.substr(0, i + 1);
    text = trimLeft(line.substr(i + 2));
    return true;
}

std::string lineError(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// The block that a line starts; false with an error for a line that starts
// none. A line that continues the open block is handled by the caller.
bool startBlock(const std::string& line, int number, Block& b, std::string& error) {
    // Reset so that a label from an earlier call cannot carry over.
    b = Block();
    b.line = number;
    if (startsWith(line, "#")) {
        // The comma sets kind and text together. "####" or "#" alone match no prefix and give
        // "unknown heading".
        if (startsWith(line, "# ")) b.kind = Block::Title, b.text = line.substr(2);
        else if (startsWith(line, "## ")) b.kind = Block::Section, b.text = line.substr(3);
        else if (startsWith(line, "### ")) b.kind = Block::Subsection, b.text = line.substr(4);
        else error = "unknown heading";
        b.text = trimLeft(b.text);
        if (error.empty() && b.text.empty()) error = "empty heading";
    } else if (startsWith(line, "    ")) {
        b.kind = Block::Verbatim;
        b.text = line.substr(4);
    } else if (startsWith(line, " ")) {
        error = "indented line outside a list item";
    } else if (startsWith(line, "- ")) {
        b.kind = Block::Bullet;
        b.text = trimLeft(line.substr(2));
    } else if (!numberedItem(line, b.label, b.text)) {
        b.kind = Block::Paragraph;
        b.text = line;
    } else {
        b.kind = Block::Numbered;
    }
    return error.empty();
}

// Whether the line adds to the open block of this kind.
bool continues(Block::Kind open, const std::string& line) {
    // A paragraph takes any line that starts no other block, even one with a single leading blank.
    // A list item takes lines with two or more blanks, so a four-blank line after an item joins
    // the item instead of starting a verbatim block.
    switch (open) {
    case Block::Paragraph: {
        std::string label, text;
        return !startsWith(line, "#") && !startsWith(line, "- ") && !startsWith(line, "    ") &&
               !numberedItem(line, label, text);
    }
    case Block::Bullet:
    case Block::Numbered: return startsWith(line, "  ");
    case Block::Verbatim: return startsWith(line, "    ");
    default: return false;
    }
}

}  // namespace

Parsed parse(const std::string& source) {
    Parsed out;
    bool open = false;  // the last block may take further lines
    int number = 0;
    for (size_t pos = 0; pos < source.size() && out.error.empty();) {
        size_t end = source.find('\n', pos);
        if (end == std::string::npos) end = source.size();
        // At the last line pos passes the size and ends the loop, so a final LF adds no empty
        // line.
        const std::string line = trimRight(source.substr(pos, end - pos));
        pos = end + 1;
        ++number;
        std::string error;
        if (line.empty()) {
            open = false;
        } else if (line.find('\t') != std::string::npos) {
            error = "tab character (use blanks)";
        } else if (open && continues(out.blocks.back().kind, line)) {
            Block& b = out.blocks.back();
            if (b.kind == Block::Verbatim) b.text += "\n" + line.substr(4);
            else b.text += " " + trimLeft(line);
        } else {
            Block b;
            // A title must be the first block, and later blocks must not be titles. For example, a
            // paragraph first gives false != true, which is an error.
            if (startBlock(line, number, b, error) &&
                (b.kind == Block::Title) != out.blocks.empty())
                error = "the title comes first, and only once";
            if (error.empty()) {
                out.blocks.push_back(b);
                open = b.kind != Block::Title && b.kind != Block::Section &&
                       b.kind != Block::Subsection;
            }
        }
        // The loop condition stops at the first error.
        if (!error.empty()) out.error = lineError(number, error);
    }
    if (out.error.empty() && out.blocks.empty()) out.error = "no text at all";
    std::vector<Run> runs;
    for (const Block& b : out.blocks)
        if (out.error.empty() && b.kind != Block::Verbatim && !splitRuns(b.text, runs))
            out.error = lineError(b.line, "a \"**\" is left open");
    if (!out.error.empty()) out.blocks.clear();
    return out;
}

bool splitRuns(const std::string& text, std::vector<Run>& runs) {
    runs.clear();
    bool bold = false;
    size_t pos = 0;
    for (;;) {
        const size_t marker = text.find("**", pos);
        // With npos the rest of the text is taken. "a **b** c" gives "a " plain, "b" bold and " c"
        // plain.
        const std::string part = text.substr(pos, marker == std::string::npos ? marker : marker - pos);
        if (!part.empty()) runs.push_back({part, bold});
        if (marker == std::string::npos) break;
        bold = !bold;
        pos = marker + 2;
    }
    // An odd number of markers leaves bold set, which gives false.
    return !bold;
}

std::string plainText(const std::string& text) {
    std::vector<Run> runs;
    // The result of splitRuns is ignored; with an open marker the marker is still dropped and the
    // text after it kept.
    splitRuns(text, runs);
    std::string out;
    for (const Run& r : runs) out += r.text;
    return out;
}

}  // namespace help
