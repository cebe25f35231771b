// Where a paper document goes: the printer, a device, a file, a file
// formatted for WORD, or a PDF.
#include <strings.h>

#include <cstring>

#include "console/texts.h"
#include "paper/paper.h"

namespace kt {

constinit PaperState paper;

namespace {

// What each answer of the printer-or-file question stands for, by its name;
// Esc has none. A named destination is what the typed name
// turns out to be (a file, or one of the device names).
struct Answer {
    Destination destination;
    bool named;
};
constexpr Answer ANSWERS[] = {
    {DEST_THE_PRINTER, false},  // CHOSE_PRINTER
    {DEST_FILE, true},  // CHOSE_FILE
    {DEST_FILE, true},  // CHOSE_FILE_CTRL_V
    {DEST_FILE, true},  // CHOSE_WORD
};
static_assert(sizeof ANSWERS / sizeof ANSWERS[0] == CHOSE_ESC);

}  // namespace

// The WORD decision of a file choice; T and Ctrl-V keep whatever holds,
// except that a second statements document asks whether WORD goes on.
static void decide_word(int choice, int document) {
    if (choice == CHOSE_WORD)
        paper.output_mode = OUTPUT_WORD;
    else if (paper.output_mode == OUTPUT_WORD && document == DOC_STATEMENTS &&
             ask(Q_CONTINUE_WORD) == ANSWER_NO)
        paper.output_mode = OUTPUT_PLAIN;
    if (paper.output_mode == OUTPUT_WORD) cprintf("%s\r\n", tr(T_WORD_NOTICE));
}

// A name in quotes, as a file manager copies a path, is the name inside.
static void take_off_quotes(char* name) {
    const size_t length = std::strlen(name);
    if (length < 2 || (name[0] != '"' && name[0] != '\'') || name[length - 1] != name[0]) return;
    std::memmove(name, name + 1, length - 2);
    name[length - 2] = '\0';
}

// False when no name was given: Esc, or an empty line, which beeps.
static bool ask_file_name(int document) {
    gotoxy(1, wherey());
    help_line_then_text_area(HELP_FILE_NAME);
    cprintf("%s %s%s: ", tr(T_NAME_REQUEST), tr(T_NAME_DOC_WORDS[document ? 1 : 0]),
            tr(T_NAME_SUFFIX));
    clreol();
    const int length = read_line(paper.output_path, OUTPUT_NAME_MAX + 1);
    help_line_then_text_area(HELP_EMPTY);  // the questions of the dialogue have none
    take_off_quotes(paper.output_path);
    if (paper.output_path[0] != '\0') {
        expand_typed_name(paper.output_path, OUTPUT_PATH_SIZE);
        return true;
    }
    if (length != LINE_ESCAPED) beep();
    cputs("\r\n");  // the destination is asked again on a row of its own
    return false;
}

static bool is_pdf_name(const char* name) {
    constexpr char PDF_SUFFIX[] = ".pdf";
    const size_t length = std::strlen(name);
    return length >= sizeof PDF_SUFFIX - 1 &&
           strcasecmp(name + length - (sizeof PDF_SUFFIX - 1), PDF_SUFFIX) == 0;
}

// Nothing is opened to find out what is under a file name: a FIFO would
// block. Something that cannot take a document is named with the reason,
// an existing file is replaced only after a yes.
static bool destination_usable(int destination) {
    if (destination != DEST_FILE) return true;
    switch (output_target(paper.output_path)) {
    case TARGET_REFUSED: report_unusable_destination(); return false;
    case TARGET_FILE:
        cprintf("%s ", tr(T_FILE_EXISTS));
        return ask(Q_OVERWRITE) == ANSWER_YES;
    default: return true;
    }
}

// A file whose name ends in .pdf is one, and so is what a printer that
// takes PDFs gets.
static bool is_pdf_destination(int destination) {
    if (destination == DEST_PRINTER || destination == DEST_THE_PRINTER) return printer_takes_pdf();
    return destination == DEST_FILE && is_pdf_name(paper.output_path);
}

// A PDF always takes the plain layout; a WORD choice ends here, so that the
// template that follows lines up with the sheets.
static bool choose_pdf(int destination) {
    if (!is_pdf_destination(destination)) return false;
    if (paper.output_mode == OUTPUT_WORD) {
        paper.output_mode = OUTPUT_PLAIN;
        cprintf("%s\r\n", tr(T_PDF_PLAIN_LAYOUT));
    }
    return true;
}

namespace {

// What a document's destination came to, for the choice of its sink.
struct Chosen {
    int destination;
    int answer;  // of the printer-or-file question
    bool pdf;
};

// The first row that applies chooses: a PDF where one was chosen; UTF-8 for
// a file, which today's editors read; the program's own screen a screenful
// at a time; the code page's own bytes for devices
// and for a file chosen with Ctrl-V (old printers, tools a file is copied to).
struct SinkChoice {
    bool (*applies)(const Chosen& chosen);
    const DocumentSink* sink;
};
constexpr SinkChoice SINK_CHOICES[] = {
    {[](const Chosen& c) { return c.pdf; }, &PDF_SINK},
    {[](const Chosen& c) { return c.destination == DEST_SCREEN; }, &SCREEN_SINK},
    {[](const Chosen& c) { return c.destination == DEST_FILE && c.answer != CHOSE_FILE_CTRL_V; }, &UTF8_SINK},
    {[](const Chosen&) { return true; }, &CP437_SINK},
};

const DocumentSink* sink_for(const Chosen& chosen) {
    for (const SinkChoice& row : SINK_CHOICES)
        if (row.applies(chosen)) return row.sink;
    return &CP437_SINK;
}

}  // namespace

int choose_output(int document, bool (*before_open)(int document)) {
    for (;;) {
        const int choice = ask(Q_OUTPUT);
        if (choice == CHOSE_ESC) return ESCAPE_CHOSEN;
        const Answer& answer = ANSWERS[choice];
        paper.output_path[0] = '\0';
        int destination = answer.destination;
        if (answer.named) {
            decide_word(choice, document);
            if (!ask_file_name(document)) continue;
            destination = destination_named(paper.output_path);
        }
        paper.chosen_destination = static_cast<int16_t>(destination);
        cputs("\r\n");
        if (!destination_usable(destination)) continue;
        const bool pdf = choose_pdf(destination);
        if (before_open && !before_open(document)) return MODULE_CHANGED_CHOSEN;
        // A file is created, and shown, under the name as typed.
        paper.output_stream = output_open(destination, paper.output_path);
        if (paper.output_stream < 0) {
            paper.output_stream = NO_OUTPUT;
            report_unusable_destination();
            return -1;
        }
        paper.sink = paper.writing_to = sink_for({destination, choice, pdf});
        paper.output_failed = 0;
        paper.output_buffered = 0;
        return destination;
    }
}

}  // namespace kt
