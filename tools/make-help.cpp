// Writes the help document at build time: the source in the help markup
// (help-markup.h) laid out on A4 pages with our PDF layer.
//
//   krv-make-help SOURCE OUTPUT
//
// Exits 1, writing nothing, when the source is malformed, holds a character
// that the core fonts cannot print or a word wider than a line, or when the
// document cannot be saved.
#include "help-markup.h"

#include "PdfDocument.h"
#include "WinAnsi.h"

#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using help::Block;

const double kLeft = 25, kTop = 20, kRight = 20;
// Text starts one cell margin (about 1 mm) inside its cell; keep that and a
// little more free at the right.
const double kWidth = 210 - kLeft - kRight;
const double kLineWidth = kWidth - 2;
// Where the layer breaks pages; a heading needs room for two lines after it.
const double kBreakLine = 297 - 20.0025;

const double kBodySize = 10.5, kBodyLine = 5.2;
const double kListIndent = 8, kMarkerIndent = 1.5;

struct Failure {
    std::string what;
};

// One stretch of a word in one font; glued to the piece before it unless
// spaceBefore is set.
struct Piece {
    wxString text;
    bool bold;
    bool spaceBefore;
};

class Writer {
public:
    // pages: the page of every section, from an earlier pass; empty in the first.
    Writer(PdfDocument& pdf, const std::vector<int>& pages) : m_pdf(pdf), m_pages(pages) {}

    void write(const std::vector<Block>& blocks) {
        bool contentsDone = false;
        for (size_t i = 0; i < blocks.size(); ++i) {
            const Block& b = blocks[i];
            if (b.kind == Block::Section && !contentsDone) {
                contents(blocks);
                contentsDone = true;
            }
            // A paragraph that introduces shown lines stays on their page.
            if (b.kind == Block::Paragraph && i + 1 < blocks.size() &&
                blocks[i + 1].kind == Block::Verbatim)
                keepRoom(wrap(b, 0).size() * kBodyLine + 2 + lineCount(blocks[i + 1]) * kBodyLine);
            block(b);
        }
    }

    const std::vector<int>& sectionPages() const { return m_found; }

private:
    static long lineCount(const Block& verbatim) {
        return std::count(verbatim.text.begin(), verbatim.text.end(), '\n') + 1;
    }

    void font(bool bold, double size) { m_pdf.SetFont("Helvetica", bold ? "B" : "", size); }

    double width(const wxString& text, bool bold, double size) {
        font(bold, size);
        return m_pdf.GetStringWidth(text);
    }

    // Vertical space, left out at the top of a page.
    void space(double h) {
        if (m_pdf.GetY() > kTop + 0.01) m_pdf.Ln(h);
    }

    // A heading keeps the first lines of what follows on its page.
    void keepRoom(double needed) {
        if (m_pdf.GetY() + needed > kBreakLine) m_pdf.AddPage();
    }

    void block(const Block& b) {
        switch (b.kind) {
        case Block::Title:
            m_pdf.SetFillColor(78, 123, 190);
            m_pdf.SetTextColor(255, 255, 255);
            font(true, 18);
            m_pdf.Cell(kWidth, 12, convert(help::plainText(b.text), b), PDF_BORDER_NONE, PDF_NEXT_LINE,
                       PDF_ALIGN_CENTER, true);
            m_pdf.SetTextColor(0);
            m_pdf.Ln(4);
            break;
        case Block::Section:
            space(6);
            keepRoom(9 + 2 + 2 * kBodyLine);
            m_found.push_back(m_pdf.PageNo());
            heading(b, 14, 9, PDF_BORDER_BOTTOM);
            m_pdf.Ln(2);
            break;
        case Block::Subsection:
            space(3);
            keepRoom(7 + 2 * kBodyLine);
            heading(b, 11.5, 7, PDF_BORDER_NONE);
            break;
        case Block::Paragraph:
            flow(b, 0, wxString());
            space(2);
            break;
        case Block::Bullet:
            flow(b, kListIndent, wxString::FromUTF8("\xE2\x80\xA2"));
            space(1);
            break;
        case Block::Numbered:
            flow(b, kListIndent, wxString::FromUTF8(b.label.c_str()));
            space(1);
            break;
        case Block::Verbatim:
            verbatim(b);
            space(2);
            break;
        }
    }

    // Lines as written, indented like a list, on a grey ground, kept on one page.
    void verbatim(const Block& b) {
        keepRoom(lineCount(b) * kBodyLine);
        font(false, kBodySize);
        m_pdf.SetFillColor(238, 238, 238);
        for (size_t pos = 0; pos <= b.text.size();) {
            size_t end = b.text.find('\n', pos);
            if (end == std::string::npos) end = b.text.size();
            const wxString line = convert(b.text.substr(pos, end - pos), b);
            pos = end + 1;
            if (m_pdf.GetStringWidth(line) > kLineWidth - kListIndent)
                throw Failure{"line " + std::to_string(b.line) + ": a shown line wider than the page"};
            m_pdf.Cell(kListIndent, kBodyLine);
            m_pdf.Cell(kWidth - kListIndent, kBodyLine, line, PDF_BORDER_NONE, PDF_NEXT_LINE,
                       PDF_ALIGN_LEFT, true);
        }
    }

    void heading(const Block& b, double size, double h, int border) {
        m_pdf.SetTextColor(40, 70, 140);
        font(true, size);
        m_pdf.Cell(kWidth, h, convert(help::plainText(b.text), b), border, PDF_NEXT_LINE);
        m_pdf.SetTextColor(0);
    }

    // The list of sections with their pages, before the first section.
    void contents(const std::vector<Block>& blocks) {
        space(4);
        heading(Block{Block::Subsection, "", "Contents", 0}, 12, 7, PDF_BORDER_NONE);
        size_t i = 0;
        for (const Block& b : blocks) {
            if (b.kind != Block::Section) continue;
            font(false, kBodySize);
            m_pdf.Cell(kListIndent, kBodyLine);
            m_pdf.Cell(kWidth - kListIndent - 15, kBodyLine, convert(help::plainText(b.text), b));
            const int page = i < m_pages.size() ? m_pages[i] : 0;
            m_pdf.Cell(15, kBodyLine, wxString::Format("%d", page), PDF_BORDER_NONE,
                       PDF_NEXT_LINE);
            ++i;
        }
        m_pdf.Ln(4);
    }

    wxString convert(const std::string& text, const Block& b) {
        const wxString wx = wxString::FromUTF8(text.c_str());
        const std::string ansi = ToWinAnsi(wx);
        if (wx.empty() != text.empty() ||
            std::count(ansi.begin(), ansi.end(), '?') != std::count(text.begin(), text.end(), '?'))
            throw Failure{"line " + std::to_string(b.line) +
                          ": a character that the document's fonts cannot show"};
        return wx;
    }

    // The block's text in lines no wider than the page, at the indent; a
    // marker (bullet or number) stands before the indent on the first line.
    using Line = std::vector<Piece>;

    void flow(const Block& b, double indent, const wxString& marker) {
        const std::vector<Line> lines = wrap(b, indent);
        for (size_t i = 0; i < lines.size(); ++i) emit(lines[i], indent, i == 0 ? marker : wxString());
    }

    std::vector<Line> wrap(const Block& b, double indent) {
        std::vector<help::Run> runs;
        help::splitRuns(b.text, runs);
        std::vector<std::vector<Piece>> words;
        bool gap = true;
        for (const help::Run& run : runs) {
            const wxString text = convert(run.text, b);
            wxString current;
            auto finish = [&] {
                if (current.empty()) return;
                if (gap || words.empty()) words.emplace_back();
                words.back().push_back({current, run.bold, false});
                current.clear();
                gap = false;
            };
            for (wxUniChar c : text) {
                if (c == ' ') {
                    finish();
                    gap = true;
                } else {
                    current += c;
                }
            }
            finish();
        }

        const double space = width(" ", false, kBodySize);
        std::vector<Line> lines;
        Line line;
        double lineWidth = 0;
        for (const auto& word : words) {
            double w = 0;
            for (const Piece& p : word) w += width(p.text, p.bold, kBodySize);
            if (w > kLineWidth - indent)
                throw Failure{"line " + std::to_string(b.line) + ": a word wider than a line"};
            if (!line.empty() && lineWidth + space + w > kLineWidth - indent) {
                lines.push_back(line);
                line.clear();
                lineWidth = 0;
            }
            for (size_t i = 0; i < word.size(); ++i) {
                line.push_back(word[i]);
                line.back().spaceBefore = i == 0 && lineWidth > 0;
            }
            lineWidth += (lineWidth > 0 ? space : 0) + w;
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }

    // One line of pieces. Every cell's text starts one cell margin inside the
    // cell, so cells as wide as the distance to the next piece keep the
    // spacing that the widths were measured with.
    void emit(const std::vector<Piece>& line, double indent, const wxString& marker) {
        font(false, kBodySize);
        if (!marker.empty()) {
            m_pdf.Cell(kMarkerIndent, kBodyLine);
            m_pdf.Cell(indent - kMarkerIndent, kBodyLine, marker);
        } else if (indent > 0) {
            m_pdf.Cell(indent, kBodyLine);
        }
        const double space = width(" ", false, kBodySize);
        for (size_t i = 0; i < line.size(); ++i) {
            const Piece& p = line[i];
            double w = width(p.text, p.bold, kBodySize);
            const bool last = i + 1 == line.size();
            if (!last && line[i + 1].spaceBefore) w += space;
            m_pdf.Cell(w, kBodyLine, p.text, PDF_BORDER_NONE, last ? PDF_NEXT_LINE : PDF_NEXT_RIGHT);
        }
    }

    PdfDocument& m_pdf;
    const std::vector<int>& m_pages;
    std::vector<int> m_found;
};

// Lays the blocks out on a new document; returns the sections' pages.
std::vector<int> layOut(PdfDocument& pdf, const std::vector<Block>& blocks,
                        const std::vector<int>& pages) {
    pdf.SetMargins(kLeft, kTop, kRight);
    pdf.AddPage();
    Writer writer(pdf, pages);
    writer.write(blocks);
    return writer.sectionPages();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: krv-make-help SOURCE OUTPUT\n");
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk()) {
        std::fprintf(stderr, "krv-make-help: cannot initialise the toolkit\n");
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "krv-make-help: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string source((std::istreambuf_iterator<char>(in)), {});
    const help::Parsed parsed = help::parse(source);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], parsed.error.c_str());
        return 1;
    }
    try {
        // The contents need the sections' pages: a first pass finds them,
        // and the second, of the same layout, prints them.
        PdfDocument probe;
        const std::vector<int> pages = layOut(probe, parsed.blocks, {});
        PdfDocument pdf;
        if (layOut(pdf, parsed.blocks, pages) != pages)
            throw Failure{"the contents moved a section to another page"};
        const krv::Failure saving = pdf.SaveAsFile(argv[2]);
        // A refused operation leaves the document readable: said, not fatal.
        if (const krv::Failure refused = pdf.TakeFailure())
            std::fprintf(stderr, "%s: %s\n", argv[1], refused.detail.c_str());
        if (saving) throw Failure{std::string("cannot write ") + argv[2] + ": " + saving.reason()};
    } catch (const Failure& f) {
        std::fprintf(stderr, "%s: %s\n", argv[1], f.what.c_str());
        return 1;
    }
    return 0;
}
