// PDF documents for names ending in .pdf, read back with the tools a reader
// of them would use: qpdf checks the file, pdftotext gives back its text at
// the font's pitch, pdftoppm renders every page, pdffonts names the fonts.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/fresh_state.h"
#include "support/module_load_fixture.h"
#include "support/paper_fixture.h"

namespace kt {
namespace {

using test::FixtureGroup;
using test::load_fixture_part;
using test::read_whole;

using Page = std::vector<std::string>;

struct Command {
    int status;
    std::string out;
};

Command run(const std::string& command) {
    Command r{-1, ""};
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    r.status = pclose(p);
    return r;
}

// Lines without trailing blanks, tabs at columns of eight, no empty lines
// at the end, and the left margin every line of the page shares taken away.
Page tidy(const std::string& text) {
    Page page;
    std::string line;
    size_t column = 0;
    auto end_line = [&] {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        page.push_back(line);
        line.clear();
        column = 0;
    };
    for (unsigned char c : text) {
        if (c == '\n') {
            end_line();
        } else if (c == '\t') {
            do line += ' ';
            while (++column % 8);
        } else if (c != '\r') {
            line += static_cast<char>(c);
            if ((c & 0xC0) != 0x80) ++column;
        }
    }
    end_line();
    while (!page.empty() && page.back().empty()) page.pop_back();
    size_t margin = std::string::npos;
    for (const std::string& l : page)
        if (!l.empty()) margin = std::min(margin, l.find_first_not_of(' '));
    for (std::string& l : page) l = l.empty() ? l : l.substr(margin);
    return page;
}

std::vector<Page> pages_of(const std::string& text) {
    std::vector<Page> pages;
    size_t at = 0;
    for (size_t ff; (ff = text.find('\f', at)) != std::string::npos; at = ff + 1)
        pages.push_back(tidy(text.substr(at, ff - at)));
    return pages;
}

// The pitch of the text: Courier's glyphs are 0.6 of the font size wide.
double pitch_of(const std::string& pdf) {
    size_t at = pdf.find("/F1 ", pdf.find("stream"));
    return at == std::string::npos ? 0 : std::atof(pdf.c_str() + at + 4) * 0.6;
}

// The pages of a PDF as pdftotext reads them at the pitch of its text.
std::vector<Page> pdf_text_pages(const std::string& path) {
    char pitch[32];
    std::snprintf(pitch, sizeof pitch, "%.4f", pitch_of(read_whole(path)));
    Command r = run("pdftotext -layout -fixed " + std::string(pitch) + " '" + path + "' -");
    EXPECT_EQ(r.status, 0) << r.out;
    return pages_of(r.out);
}

// qpdf finds nothing wrong, and pdftoppm renders every page.
void expect_valid_pdf(const std::string& path, size_t pages) {
    Command check = run("qpdf --check '" + path + "'");
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("No syntax or stream encoding errors"), std::string::npos) << check.out;
    const std::string prefix = path + "-page";
    Command render = run("pdftoppm -r 20 -png '" + path + "' '" + prefix + "' && ls '" + prefix +
                         "'*.png | wc -l && rm -f '" + prefix + "'*.png");
    EXPECT_EQ(render.status, 0) << render.out;
    EXPECT_EQ(std::atoi(render.out.c_str()), static_cast<int>(pages)) << render.out;
}

class Pdf : public test::PaperTest {
protected:
    void SetUp() override {
        PaperTest::SetUp();
        std::strcpy(paper.exam_reference, "R-42");
    }
    std::string write(int document, const std::string& name, const std::string& keys_before = "T") {
        keys.keys(keys_before + name + "\r");
        write_document(document);
        EXPECT_EQ(keys.keys_left(), 0);
        return raw_file(name);
    }
    std::vector<Page> text_pages(const std::string& name) { return pdf_text_pages(dir->file(name)); }
    void expect_valid(const std::string& name, size_t pages) { expect_valid_pdf(dir->file(name), pages); }
    // Statements of two parts over several pages: titles with ä, the penalty
    // note with its tabs, texts of one to three lines.
    void several_pages() {
        load_fixture_part(PART_REGULATIONS, {{1, 40, "Lait ja määräykset"_cp}, {2, 25}});
        load_fixture_part(PART_TRAFFIC, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3},
                                         {7, 20, "Hätäliikenne"_cp}});
        for (int i = 0; i < the_module.statement_count; i += 3)
            statement_index[i].text = keep("Ensimmäinen rivi (ja sulkeet)\r\n"_cp
                                           "toinen rivi \\ kenoviiva\r\nkolmas"_cp);
        select_all();
    }
};

TEST_F(Pdf, TextComesBackPageByPageAsInThePlainFile) {
    several_pages();
    for (int document : {DOC_STATEMENTS, DOC_TEMPLATE}) {
        const std::string name = document == DOC_STATEMENTS ? "koe" : "kaava";
        const std::vector<Page> plain = pages_of(write(document, name + ".txt"));
        write(document, name + ".pdf");
        ASSERT_GE(plain.size(), 3u);
        EXPECT_EQ(text_pages(name + ".pdf"), plain) << name;
        expect_valid(name + ".pdf", plain.size());
    }
}

TEST_F(Pdf, NameEndsInPdfInAnyCase) {
    load_fixture_part(PART_REGULATIONS, {{1, 2}});
    select_all();
    for (const char* name : {"a.pdf", "b.PDF", "c.Pdf"})
        EXPECT_EQ(write(DOC_STATEMENTS, name).rfind("%PDF-1.4\n", 0), 0u) << name;
    for (const char* name : {"d.pdf.txt", "pdf", "e.pd"})
        EXPECT_EQ(write(DOC_STATEMENTS, name).rfind("      Radioamat", 0), 0u) << name;
}

TEST_F(Pdf, TitleIsTheReferenceAndCourierIsNotEmbedded) {
    std::strcpy(paper.exam_reference, "N\x8eYTE-26");
    load_fixture_part(PART_REGULATIONS, {{1, 2}});
    select_all();
    write(DOC_STATEMENTS, "t.pdf");
    Command info = run("pdfinfo '" + dir->file("t.pdf") + "'");
    EXPECT_NE(info.out.find("Title:           NÄYTE-26"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Page size:       595.28 x 841.89 pts (A4)"), std::string::npos) << info.out;
    Command fonts = run("pdffonts '" + dir->file("t.pdf") + "'");
    EXPECT_NE(fonts.out.find("Courier                              Type 1            WinAnsi          no  no  no"),
              std::string::npos) << fonts.out;
}

// A WORD choice for a PDF name: the screen says the plain layout is taken,
// the document is the plain one, and the template after it is plain too,
// so that its boxes stay on the sheet's lines.
TEST_F(Pdf, WordChoiceGivesThePlainLayout) {
    several_pages();
    const std::vector<Page> plain = pages_of(write(DOC_STATEMENTS, "p.txt"));
    write(DOC_STATEMENTS, "w.pdf", "\x17");
    EXPECT_TRUE(on_screen("PDF-tiedosto tehdään tavallisella asettelulla"_cp));
    EXPECT_FALSE(on_screen("Rivien enimm"));
    EXPECT_EQ(paper.output_mode, OUTPUT_PLAIN);
    EXPECT_EQ(datafile.text_line.line_width, SCREEN_LINE_WIDTH);
    EXPECT_EQ(text_pages("w.pdf"), plain);
    paper.output_mode = OUTPUT_PLAIN;
    const std::string plain_template = write(DOC_TEMPLATE, "plain.txt");
    write(DOC_STATEMENTS, "w2.pdf", "\x17");
    EXPECT_EQ(write(DOC_TEMPLATE, "t.txt"), plain_template);
}

// Characters of code page 437 beyond Finnish and Swedish: Greek letters and
// signs from the Symbol font, box drawing as ASCII lines, one per cell.
// (The Symbol font's Omega reads back as the ohm sign.)
TEST_F(Pdf, EveryCharacterHasAGlyphInItsColumn) {
    load_fixture_part(PART_REGULATIONS, {{1, 1}});
    statement_index[0].text = keep("10 \xea ja 5 \xe6s, \xf2 2 \xf8" "C, \xe3r\xfd ja \xe4\r\n"
                                   "\xda\xc4\xbf \xc9\xcd\xbb \xb0\xdb ok");
    select_all();
    write(DOC_STATEMENTS, "g.pdf");
    const std::vector<Page> pages = text_pages("g.pdf");
    ASSERT_EQ(pages.size(), 1u);
    const Page& page = pages[0];
    EXPECT_NE(std::find(page.begin(), page.end(), "(  ) 10 \u2126 ja 5 µs, ≥ 2 °C, πr² ja Σ"), page.end())
        << ::testing::PrintToString(page);
    EXPECT_NE(std::find(page.begin(), page.end(), "     +-+ +=+ ## ok"), page.end())
        << ::testing::PrintToString(page);
    expect_valid("g.pdf", 1);
}

// The longest line and the longest page decide the size: everything stays
// inside 15 mm margins.
TEST_F(Pdf, LongLinesAndLongPagesFitTheMargins) {
    load_fixture_part(PART_REGULATIONS, {{1, 70}});
    std::string wide(120, 'W');
    statement_index[0].text = keep(wide);
    std::string tall;
    for (int i = 0; i < 40; ++i) tall += "rivi\r\n";
    statement_index[58].text = keep(tall);
    select_all();
    write(DOC_STATEMENTS, "big.pdf");
    Command boxes = run("pdftotext -bbox '" + dir->file("big.pdf") + "' -");
    ASSERT_EQ(boxes.status, 0);
    const double margin = 42.5 - 0.5, width = 595.28, height = 841.89;
    int words = 0;
    for (size_t at = 0; (at = boxes.out.find("<word xMin=\"", at)) != std::string::npos; ++at) {
        double x0, y0, x1, y1;
        ASSERT_EQ(std::sscanf(boxes.out.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                              &x0, &y0, &x1, &y1), 4);
        EXPECT_GE(x0, margin);
        EXPECT_LE(x1, width - margin);
        EXPECT_GE(y0, margin);
        EXPECT_LE(y1, height - margin);
        ++words;
    }
    EXPECT_GT(words, 100);
    EXPECT_NE(text_pages("big.pdf")[0][8], "");
}

// A document whose writing fails is no PDF left behind.
TEST_F(Pdf, FailedPdfIsRemoved) {
    several_pages();
    keys.keys("T/dev/full\r");
    keys.key(KEY_ESC);
    write_document(DOC_STATEMENTS);
    EXPECT_TRUE(on_screen("Kirjoitus epäonnistui: /dev/full (levy on täynnä)"_cp));
    EXPECT_EQ(paper.sink, &CP437_SINK);
}

// A drawn examination of the bundled sample, its sheets and template written
// both as text and as PDF, in Finnish and then in Swedish.
class SamplePdf : public test::LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        reset_paper();
        window(1, 1, 80, 24);
        std::strcpy(paper.exam_reference, "N\x8eYTE-26");
        for (const char* name : {"RAMAAR", "RALIIK", "RABEST", "RATRAF"})
            file(name, read_whole(std::string(KT_SOURCE_DIR) + "/data/" + name + ".txt"));
    }
    void TearDown() override {
        reset_paper();
        LoadTest::TearDown();
    }
    void write(int document, const std::string& name) {
        board.keys("T" + name + "\r");
        write_document(document);
        EXPECT_EQ(board.keys_left(), 0);
    }
    // Every document of the language as text and as PDF; the PDF's pages
    // read back as the text file's.
    void both_ways(const std::string& stem) {
        for (int document : {DOC_STATEMENTS, DOC_TEMPLATE}) {
            const std::string name = stem + (document == DOC_STATEMENTS ? "koe" : "kaava");
            write(document, name + ".txt");
            write(document, name + ".pdf");
            const std::vector<Page> plain = pages_of(read_whole(dir.file(name + ".txt")));
            ASSERT_GE(plain.size(), 2u) << name;
            EXPECT_EQ(pdf_text_pages(dir.file(name + ".pdf")), plain) << name;
            expect_valid_pdf(dir.file(name + ".pdf"), plain.size());
        }
    }
};

TEST_F(SamplePdf, DrawnExaminationReadsBackAsTheTextFiles) {
    ASSERT_EQ(load(), 3);
    board.keys("1 2\r");
    build_selection(SESSION_EXAM);
    ASSERT_EQ(session.selection_count, 100);
    console.text_language = LANG_FI;
    both_ways("");
    board.keys("\r");
    ASSERT_EQ(reload_module(LANG_SV, SCREEN_LINE_WIDTH).status(), 3);
    console.text_language = LANG_SV;
    both_ways("sv");
    // The same type size on both: the sheets are set alike.
    const std::string fi = read_whole(dir.file("koe.pdf")), sv = read_whole(dir.file("svkoe.pdf"));
    EXPECT_EQ(pitch_of(fi), pitch_of(sv));
}

}  // namespace
}  // namespace kt
