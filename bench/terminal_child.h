// A child process that runs the real each-once session on the maximum module
// with the real terminal backend on a pseudo-terminal of a given type. Its
// keys come from us through a pipe; each time it would wait for a key it
// flushes the screen and then writes a marker straight to the terminal. We
// read the master side, count the bytes between two markers (the output of
// one key) and replay them on an emulator of the terminal, which tells what
// the cheapest stream for the same change would have cost.
#pragma once

#include <sys/types.h>

#include <string>

#include "vt_screen.h"

namespace kt::bench {

constexpr unsigned char CHILD_COMMAND = 0xFF;  // followed by one of the letters below
constexpr char CMD_DIRTY = 'D';                // mark_screen_dirty, then the flush
constexpr char CMD_RESIZE = 'W';               // SIGWINCH: the backend sends everything again
constexpr char CMD_HELP = 'H';                 // another help line, then the one before it

struct Update {
    long bytes = 0;
    long minimal = 0;  // the cheapest stream for the same change
    double flush_us = 0;
    bool bell = false;
};

class TerminalChild {
public:
    explicit TerminalChild(const VtTerm& term) : term_(term), screen_(term) {}
    const VtTerm& term() const { return term_; }
    bool ok() const { return pid_ > 0 && error_.empty(); }
    const std::string& error() const { return error_; }
    // The first update: the terminal taken over and the first screen drawn.
    const Update& first_screen() const { return first_; }

    // Starts the child once and takes it to page 1 of the regulations.
    void start();
    // Sends one key (or command) and takes what the terminal got for it.
    // When the picture is lost (a resize), the cheapest stream starts from
    // a screen whose cells and cursor are not known.
    bool send(const std::string& message, Update& u, bool picture_lost = false);
    void stop();

    static int first_of_page(int page);
    static int last_of_page(int page);

    // Where the child's session stands, kept in step with the keys sent.
    int page_ = 0;
    int current_ = -1;  // entry of selection under the cursor
    bool last_answered_ = false;

private:
    void fail(const char* why) {
        if (error_.empty()) error_ = why;
    }
    bool prepare_session();
    bool wait_for_mark(Update& u, bool picture_lost = false);

    VtTerm term_;
    VtScreen screen_;
    Update first_;
    bool started_ = false;
    pid_t pid_ = -1;
    int master_ = -1;
    int keys_fd_ = -1;
    std::string pending_;
    std::string error_;
};

// The child of each terminal type, started at its first use.
TerminalChild& terminal_child(int term_index);

}  // namespace kt::bench
