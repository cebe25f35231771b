// The page around the program: xterm.js as its 80 x 25 console, the key
// bar with the keys the program's screen takes, the module files,
// downloads and the print dialog, what a screen reader hears, and the page
// shown when the program has ended. Each start is a fresh instance of the
// program (compiled once); an instance left behind hears nothing more.
"use strict";

(() => {
  const COLS = 80, ROWS = 25;
  const PROGRAM_FOLDER = "/ktentti/";  // where the program looks beside itself
  const SAMPLE_FILES = ["RAMAAR", "RALIIK", "RABEST", "RATRAF", "RAOPAS", "RAGUIDE"];
  const BEEP_GAIN = 0.1;
  // What a fast typist types ahead; a paste beyond it is dropped, and the
  // program beeps for it.
  const KEYS_AHEAD_MOST = 256;
  // The terminal's backlog, in characters, above which the program waits
  // for it to take in what was written, and below which it goes on.
  const BACKLOG_HIGH = 256 * 1024, BACKLOG_LOW = 32 * 1024;
  const SR_STORAGE_KEY = "ktentti.screen-reader";

  // The console's sixteen colors, in xterm's order (red before blue).
  const PALETTE = {
    black: "#000000", red: "#aa0000", green: "#00aa00", yellow: "#aa5500",
    blue: "#0000aa", magenta: "#aa00aa", cyan: "#00aaaa", white: "#aaaaaa",
    brightBlack: "#555555", brightRed: "#ff5555", brightGreen: "#55ff55",
    brightYellow: "#ffff55", brightBlue: "#5555ff", brightMagenta: "#ff55ff",
    brightCyan: "#55ffff", brightWhite: "#ffffff",
    background: "#000000", foreground: "#aaaaaa", cursor: "#aaaaaa",
  };

  const TEXTS = {
    fi: {
      ended: "Ohjelma on päättynyt.", restart: "Käynnistä uudelleen",
      open: "Avaa moduulitiedostot…", sample: "Mallimoduuli",
      abnormal: "Ohjelma päättyi virheeseen.",
      abnormal_line: "Ohjelma päättyi poikkeuksellisesti.",
      terminal_failed: "Pääte ei ottanut ohjelman tulostetta vastaan:",
      leave_question: "Keskeytänkö ja aloitanko alusta? K/E", yes: "K", no: "E",
      yes_keys: "KJ", no_keys: "EN",
      screen_reader: "Ruudunlukija", keys: "Näppäimet", input: "Ohjelman näppäimistö",
      line_entry: "Näppäimistö", line_entry_hint: "kirjoita teksti",
      space: "Väli", hide_keys: "Piilota näppäimet", show_keys: "Näppäimet",
      turn: "Käännä puhelin vaakatasoon", plus: "plus", minus: "miinus",
      record_kept: "Vastauksesi ovat tallessa tämän selaimen tallennustilassa ja säilyvät, " +
        "vaikka sivu ladataan uudelleen. Valikon H näyttää ne, ja Del tyhjentää historian.",
    },
    sv: {
      ended: "Programmet har avslutats.", restart: "Starta om",
      open: "Öppna modulfiler…", sample: "Provmodulen",
      abnormal: "Programmet avslutades med ett fel.",
      abnormal_line: "Programmet avslutades onormalt.",
      terminal_failed: "Terminalen tog inte emot programmets utdata:",
      leave_question: "Avbryter jag och börjar om? J/N", yes: "J", no: "N",
      yes_keys: "JK", no_keys: "NE",
      screen_reader: "Skärmläsare", keys: "Tangenter", input: "Programmets tangentbord",
      line_entry: "Tangentbord", line_entry_hint: "skriv texten",
      space: "Mellanslag", hide_keys: "Dölj tangenterna", show_keys: "Tangenter",
      turn: "Vänd telefonen", plus: "plus", minus: "minus",
      record_kept: "Dina svar sparas i den här webbläsarens lagring och finns kvar " +
        "när sidan laddas om. Menyns F visar dem, och Del rensar historiken.",
    },
  };
  // The abnormal end's line on standard error, as every system writes it.
  const ABNORMAL_LINE = "Abnormal program termination";

  const address = new URLSearchParams(location.search);
  const language = address.get("lang") === "sv" ? "sv" : "fi";
  const monochrome = address.has("bw");
  const texts = TEXTS[language];
  document.documentElement.lang = language;
  if (monochrome) document.body.classList.add("bw");

  // Opened from the disk, the browser lets the page read none of its files.
  if (location.protocol === "file:") {
    document.getElementById("console").hidden = true;
    document.getElementById("from-disk").hidden = false;
    return;
  }

  // Compiled while the data files are fetched, once for every start.
  const compiled = WebAssembly.compileStreaming(fetch("ktentti.wasm"));
  compiled.catch(() => {});  // reported by the start that awaits it

  // The command line the program would have had.
  function program_arguments() {
    const args = [];
    if (address.has("lang")) args.push(language === "sv" ? "SV" : "SU");
    if (monochrome) args.push("BW");
    return args;
  }

  // ---- Screen reader ---------------------------------------------------------
  function stored_screen_reader() {
    try {
      return localStorage.getItem(SR_STORAGE_KEY) === "on";
    } catch {
      return false;  // storage refused: off, as by default
    }
  }
  let screen_reader = address.get("sr") === "1" || stored_screen_reader();

  const term = new Terminal({
    cols: COLS, rows: ROWS, scrollback: 0, screenReaderMode: screen_reader,
    cursorBlink: true, fontFamily: "'DejaVu Sans Mono', 'Liberation Mono', monospace",
    theme: monochrome ? { background: "#000000", foreground: "#aaaaaa" } : PALETTE,
    allowProposedApi: false, customGlyphs: true, minimumContrastRatio: 1,
  });
  const terminal_element = document.getElementById("terminal");
  term.open(terminal_element);
  const helper = terminal_element.querySelector(".xterm-helper-textarea");
  helper.setAttribute("aria-label", texts.input);

  // xterm.js's own live region reads out every character drawn; the page's
  // (announce) reads whole rows instead.
  function quiet_xterm_live_region() {
    const own = terminal_element.querySelector(".live-region");
    if (own) own.setAttribute("aria-live", "off");
  }

  const sr_switch = document.getElementById("sr-switch");
  document.getElementById("sr-label").textContent = texts.screen_reader;
  sr_switch.checked = screen_reader;
  sr_switch.addEventListener("change", () => {
    screen_reader = sr_switch.checked;
    try {
      localStorage.setItem(SR_STORAGE_KEY, screen_reader ? "on" : "off");
    } catch {
      // not kept: the switch holds for this page
    }
    term.options.screenReaderMode = screen_reader;
    quiet_xterm_live_region();
    announced = null;
    announce();
    focus_terminal();
  });
  quiet_xterm_live_region();

  // What changed on the screen since the last announcement, each row whole
  // as it now reads, said once the program waits for the next key; the
  // answer just given comes first.
  const announce_element = document.getElementById("announce");
  let announced = null;  // the rows as last announced
  let answer_word = "";
  function announce() {
    if (!screen_reader) return;
    const rows = ktentti.screen();
    const changed = rows.filter((row, r) => row.trim() && (!announced || announced[r] !== row));
    announced = rows;
    const words = answer_word ? [answer_word, ...changed] : changed;
    answer_word = "";
    if (words.length) announce_element.textContent = words.join("\n");
  }

  // ---- Fitting 80 x 25 into the window -------------------------------------
  // The cells as wide as the room allows; where that makes the screen too
  // tall (a phone in landscape), its rows are drawn lower rather than
  // narrower. Below 6 px a cell is not readable: the enlarge request shows.
  const MEASURE_SIZE = 20, SMALLEST_FONT = 6, LOWEST_ROWS = 0.7;
  const keybar = document.getElementById("keybar");
  const overlay_query = matchMedia("(orientation: landscape) and (max-height: 500px)");
  function fit() {
    const screen = terminal_element.querySelector(".xterm-screen");
    term.options.fontSize = MEASURE_SIZE;
    const box = screen.getBoundingClientRect();
    if (!box.width || !box.height) return;
    const over = overlay_query.matches;  // the key bar lies over the terminal
    const room_w = window.innerWidth;
    const room_h = window.innerHeight - (over ? 0 : keybar.getBoundingClientRect().height);
    const by_width = room_w / box.width, by_height = room_h / box.height;
    const scale = over ? by_width : Math.min(by_width, by_height);
    const size = Math.floor(MEASURE_SIZE * scale);
    term.options.fontSize = Math.max(SMALLEST_FONT, size);
    const drawn = screen.getBoundingClientRect();
    const squeeze = Math.max(LOWEST_ROWS, Math.min(1, room_h / drawn.height));
    terminal_element.style.transform = squeeze < 1 ? `scaleY(${squeeze})` : "";
    document.body.classList.toggle("too-small", size < SMALLEST_FONT || drawn.height * squeeze > room_h + 1);
    document.getElementById("turn").hidden = !matchMedia("(orientation: portrait) and (max-width: 600px)").matches;
  }
  window.addEventListener("resize", fit);
  document.getElementById("turn").textContent = texts.turn;

  const keybar_toggle = document.getElementById("keybar-toggle");
  function show_keybar(shown) {
    keybar.classList.toggle("folded", !shown);
    keybar_toggle.textContent = shown ? texts.hide_keys : texts.show_keys;
    keybar_toggle.setAttribute("aria-expanded", String(shown));
  }
  keybar_toggle.addEventListener("pointerdown", (event) => event.preventDefault());
  keybar_toggle.addEventListener("click", () => {
    show_keybar(keybar.classList.contains("folded"));
    focus_terminal(false);
  });
  show_keybar(true);
  keybar.setAttribute("aria-label", texts.keys);

  // ---- Sound -----------------------------------------------------------------
  // Browsers play sound only once the user has touched the page.
  let audio = null, oscillator = null;
  function allow_sound() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === "suspended") audio.resume();
  }
  window.addEventListener("pointerdown", allow_sound, true);
  window.addEventListener("keydown", allow_sound, true);

  // A tone given its length stops by itself: the program does not wait for it.
  function tone(hz, ms) {
    if (oscillator) {
      oscillator.stop();
      oscillator = null;
    }
    if (hz <= 0 || !audio || audio.state !== "running") return;
    const gain = audio.createGain();
    gain.gain.value = BEEP_GAIN;
    gain.connect(audio.destination);
    oscillator = audio.createOscillator();
    oscillator.type = "square";
    oscillator.frequency.value = hz;
    oscillator.connect(gain);
    oscillator.start();
    if (ms > 0) oscillator.stop(audio.currentTime + ms / 1000);
  }

  // ---- Documents: downloads and the print dialog --------------------------
  function download(name, parts) {
    const pdf = name.toLowerCase().endsWith(".pdf");
    const blob = new Blob(parts, { type: pdf ? "application/pdf" : "text/plain;charset=utf-8" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // The printer's PDF in a frame of its own, printed from there: the
  // browser's viewer shows the sheets as they were laid out, and its dialog
  // offers the printers and saving the file. The frame stays until the next
  // document, since the dialog may still be printing from it. Where the
  // frame may not print, the PDF opens in a window of its own; a browser
  // without a PDF viewer saves it as a file.
  let print_frame = null;
  function print_pdf(parts) {
    const bytes = concat(parts);
    if (print_frame) {
      URL.revokeObjectURL(print_frame.src);
      print_frame.remove();
    }
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/pdf" }));
    const frame = print_frame = document.createElement("iframe");
    frame.title = "ktentti PDF";
    frame.style.cssText = "position:fixed;right:0;bottom:0;width:1px;height:1px;border:0;opacity:0";
    frame.addEventListener("load", () => {
      try {
        frame.contentWindow.focus();
        frame.contentWindow.print();
      } catch {
        window.open(url, "_blank");
      }
      ktentti.printed.push(bytes);
      focus_terminal();
    }, { once: true });
    frame.src = url;
    document.body.appendChild(frame);
  }

  function concat(parts) {
    const all = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of parts) {
      all.set(p, at);
      at += p.length;
    }
    return all;
  }

  // ---- Keys --------------------------------------------------------------------
  // The characters typed, in a ring of fixed size: taken in constant time,
  // each handing over ended by a mark, and a note when some were dropped.
  const KEYS_END = -2, KEYS_DROPPED = -3, NO_KEY = -1;
  class KeyRing {
    constructor() {
      this.slots = new Int32Array(2 * KEYS_AHEAD_MOST + 2);  // every key with its mark at worst
      this.head = 0;
      this.size = 0;
      this.keys = 0;  // characters among the slots, marks not counted
      this.dropped = false;
    }
    put(value) {
      this.slots[(this.head + this.size) % this.slots.length] = value;
      ++this.size;
    }
    // False when some did not fit.
    hand_over(text) {
      let taken = 0;
      for (const ch of text) {
        if (this.keys === KEYS_AHEAD_MOST) {
          this.dropped = true;
          break;
        }
        this.put(ch.codePointAt(0));
        ++this.keys;
        ++taken;
      }
      if (taken) this.put(KEYS_END);
      return !this.dropped;
    }
    count() { return this.size + (this.dropped ? 1 : 0); }
    take() {
      if (this.size === 0) {
        if (!this.dropped) return NO_KEY;
        this.dropped = false;
        return KEYS_DROPPED;
      }
      const value = this.slots[this.head];
      this.head = (this.head + 1) % this.slots.length;
      --this.size;
      if (value >= 0) --this.keys;
      return value;
    }
  }

  // The browser keeps Ctrl-W (it closes the tab): Alt-W types it instead.
  // Tab and Shift-Tab are the program's keys, not the page's focus moves.
  const KEPT_BY_BROWSER = { w: "\x17" };
  term.attachCustomKeyEventHandler((event) => {
    if (event.key === "Tab") {
      event.preventDefault();
      return true;
    }
    const stands_for = event.altKey && !event.ctrlKey && KEPT_BY_BROWSER[event.key.toLowerCase()];
    if (!stands_for) return true;
    if (event.type === "keydown") {
      event.preventDefault();
      type(stands_for);
    }
    return false;
  });

  let run = null;  // the instance of the program now on the page

  // The answers a page takes, as words for the screen reader.
  const ANSWER_WORDS = { "+": texts.plus, "-": texts.minus };
  function type(text) {
    if (!run) return;
    if (offered.has("+".codePointAt(0))) answer_word = ANSWER_WORDS[text] || "";
    run.keys.hand_over(text);
    const wake = run.wake;
    run.wake = null;
    if (wake) wake();
  }
  term.onData(type);

  // ---- Focus ---------------------------------------------------------------------
  // The keys go to the terminal whatever was clicked besides the controls.
  // A key bar tap gives it the focus without the soft keyboard, which only
  // the terminal itself (or the line entry's button) opens.
  function focus_terminal(soft_keyboard) {
    if (soft_keyboard === false) helper.setAttribute("inputmode", "none");
    else if (soft_keyboard) helper.removeAttribute("inputmode");
    if (!ended_page.hidden || !ask_box.hidden) return;
    term.focus();
  }
  terminal_element.addEventListener("pointerdown", () => helper.removeAttribute("inputmode"));
  document.addEventListener("click", (event) => {
    if (!event.target.closest("button, input, label, a, select, #ask, #ended, #from-disk")) focus_terminal();
  });

  // ---- The key bar -------------------------------------------------------------------
  // The keys the program's screen takes, as it hands them over: one line
  // each, the key's value, its label and what it does there.
  const KEY_SEQUENCES = {  // scan codes as xterm.js sends their keys
    15: "\x1b[Z", 59: "\x1bOP", 61: "\x1bOR", 68: "\x1b[21~", 71: "\x1b[H", 72: "\x1b[A",
    73: "\x1b[5~", 75: "\x1b[D", 77: "\x1b[C", 79: "\x1b[F", 80: "\x1b[B", 81: "\x1b[6~",
  };
  const EXTENDED = 0x100, LINE_ENTRY = -1;
  // Keys a browser keeps, with the keyboard's way round them.
  const ALTERNATIVES = { 23: "Alt-W" };
  const keys_element = document.getElementById("keys");
  let offered = new Set();
  let offered_text = null;

  function key_text(key) {
    if (key & EXTENDED) return KEY_SEQUENCES[key & ~EXTENDED] || null;
    return key >= 0 && key < 0x80 ? String.fromCharCode(key) : null;
  }

  function key_button(label, action, keys) {
    const button = document.createElement("button");
    button.type = "button";
    button.append(label);
    if (action) {
      const small = document.createElement("small");
      small.textContent = action;
      button.append(small);
    }
    button.addEventListener("pointerdown", (event) => event.preventDefault());
    button.addEventListener("click", () => {
      if (keys === null) {
        focus_terminal(true);  // the line's text from the soft keyboard
        return;
      }
      type(keys);
      focus_terminal(false);
    });
    return button;
  }

  function offer_keys(text) {
    if (text === offered_text) return;
    offered_text = text;
    offered = new Set();
    const buttons = [];
    for (const line of text.split("\n")) {
      if (!line) continue;
      const [value, label, action] = line.split("\t");
      const key = Number(value);
      if (offered.has(key)) continue;
      offered.add(key);
      if (key === LINE_ENTRY) {
        const button = key_button(texts.line_entry, texts.line_entry_hint, null);
        button.classList.add("line-entry");
        buttons.push(button);
        continue;
      }
      const keys = key_text(key);
      if (keys === null) continue;
      const shown = key === 32 ? texts.space : label;
      buttons.push(key_button(shown, action || ALTERNATIVES[key] || "", keys));
    }
    keys_element.replaceChildren(...buttons);
    ktentti.offered_keys = [...offered];
  }

  // ---- Asking before work is lost -------------------------------------------------
  // While the program has a run or a paper dialogue open, leaving the page
  // asks the browser's own question, and a start again asks the page's.
  let work_open = false;
  window.addEventListener("beforeunload", (event) => {
    if (!work_open || !run) return;
    event.preventDefault();
    event.returnValue = "";
  });

  const ask_box = document.getElementById("ask");
  const ask_yes = document.getElementById("ask-yes"), ask_no = document.getElementById("ask-no");
  document.getElementById("ask-text").textContent = texts.leave_question;
  ask_yes.textContent = texts.yes;
  ask_no.textContent = texts.no;
  let asked = null;  // resolves the open question

  function ask_to_start_again() {
    if (!work_open || !run) return Promise.resolve(true);
    ask_box.hidden = false;
    ask_no.focus();
    return new Promise((resolve) => { asked = resolve; });
  }

  function answer(yes) {
    if (!asked) return;
    const resolve = asked;
    asked = null;
    ask_box.hidden = true;
    focus_terminal();
    resolve(yes);
  }
  ask_yes.addEventListener("click", () => answer(true));
  ask_no.addEventListener("click", () => answer(false));
  ask_box.addEventListener("keydown", (event) => {
    const key = event.key.toUpperCase();
    if (texts.yes_keys.includes(key)) answer(true);
    else if (texts.no_keys.includes(key) || event.key === "Escape") answer(false);
    else if (event.key !== "Tab" && event.key !== "Enter" && event.key !== " ") return;
    if (event.key !== "Enter" && event.key !== " ") event.preventDefault();
  });

  // ---- The end -------------------------------------------------------------------
  const ended_page = document.getElementById("ended");
  const console_page = document.getElementById("console");

  // The program gives the page back before it returns from main(); an
  // abnormal end goes on at once to its exit, which reports its status
  // before the page would show the normal end. What the program said last
  // on its screen stays readable there, as in a terminal.
  function show_end(this_run, abnormal, status, message) {
    if (run !== this_run) return;
    run = null;
    work_open = false;
    tone(0);
    // Read once xterm.js has taken in all the program wrote.
    term.write("", () => show_end_page(this_run, abnormal, status, message));
  }

  // The lines the program wrote on standard error, in the page's language.
  function error_lines(this_run) {
    return this_run.errors.map((line) => line.trim() === ABNORMAL_LINE ? texts.abnormal_line : line);
  }

  function show_end_page(this_run, abnormal, status, message) {
    const last_screen = ktentti.screen();
    while (last_screen.length && !last_screen[last_screen.length - 1].trim()) last_screen.pop();
    document.getElementById("ended-text").textContent = abnormal ? texts.abnormal : texts.ended;
    document.getElementById("ended-record").textContent = texts.record_kept;
    document.getElementById("ended-screen").textContent = abnormal ? last_screen.join("\n") : "";
    document.getElementById("ended-message").textContent =
        abnormal ? message || error_lines(this_run).join("\n") : "";
    const offer_sample = !this_run.files_are_sample;
    document.getElementById("ended-sample").hidden = !offer_sample;
    console_page.hidden = true;
    ended_page.hidden = false;
    ktentti.state = "ended";
    ktentti.status = status;
    // After a bad module the sample comes first: the same files again would fail again.
    document.getElementById(abnormal && offer_sample ? "ended-sample" : "restart").focus();
  }

  // ---- The terminal's pace ------------------------------------------------------------
  // xterm.js takes in what it is given a slice at a time; the program waits
  // while the backlog is high (its keys come no faster than their screens
  // are drawn). A write that fails ends the program with the reason.
  function writer(this_run) {
    let backlog = 0, caught_up = null;
    const taken = (n) => () => {
      backlog -= n;
      if (caught_up && backlog <= BACKLOG_LOW) {
        const resolve = caught_up;
        caught_up = null;
        resolve();
      }
    };
    return {
      write(text) {
        if (run !== this_run) return;
        backlog += text.length;
        try {
          term.write(text, taken(text.length));
        } catch (error) {
          show_end(this_run, true, -1, `${texts.terminal_failed} ${error.message}`);
          return;
        }
        ktentti.bytes_written += text.length;
        for (const resolve of ktentti.writes.splice(0)) resolve(performance.now());
      },
      behind: () => backlog > BACKLOG_HIGH && run === this_run,
      // An instance left behind waits for ever, as for a key.
      caught_up: () => new Promise((resolve) => {
        if (backlog <= BACKLOG_LOW) resolve();
        else caught_up = resolve;
      }),
    };
  }

  // ---- Starting the program ----------------------------------------------------------
  let sample = null;  // the bundled module, fetched once
  const sample_fetched = (async () => {
    const files = {};
    await Promise.all(SAMPLE_FILES.map(async (name) => {
      const response = await fetch(name);
      if (response.ok) files[name] = new Uint8Array(await response.arrayBuffer());
    }));
    return sample = files;
  })();

  let last_files = null;  // what a start again runs on

  async function start(files) {
    last_files = files;
    ended_page.hidden = true;
    console_page.hidden = false;
    term.reset();
    fit();
    announced = null;
    answer_word = "";
    offer_keys("");
    work_open = false;
    focus_terminal();
    const this_run = { keys: new KeyRing(), wake: null, errors: [], outputs: {}, files_are_sample: files === sample };
    run = this_run;
    ktentti.runs += 1;
    ktentti.state = "running";
    ktentti.status = null;
    const mine = (f) => (...args) => { if (run === this_run) return f(...args); };
    const terminal = writer(this_run);
    const module = {
      arguments: program_arguments(),
      instantiateWasm: (imports, receive) => {
        compiled.then((m) => WebAssembly.instantiate(m, imports)).then((instance) => receive(instance))
          .catch((error) => show_end(this_run, true, -1, String(error)));
        return {};
      },
      preRun: [() => {
        module.FS.mkdir(PROGRAM_FOLDER);
        for (const [name, bytes] of Object.entries(files))
          module.FS.writeFile(PROGRAM_FOLDER + name, bytes);
        module.FS.chdir(PROGRAM_FOLDER);
      }],
      print: (line) => this_run.errors.push(line),
      printErr: (line) => this_run.errors.push(line),
      onExit: (status) => show_end(this_run, true, status, ""),
      onAbort: (what) => show_end(this_run, true, -1, String(what)),
      ktWrite: terminal.write,
      ktTerminalBehind: terminal.behind,
      ktCaughtUp: terminal.caught_up,
      ktKeys: this_run.keys,
      ktKeyTyped: () => new Promise((resolve) => {
        // Read out once xterm.js has taken in what the screen shows.
        if (run === this_run) term.write("", () => { if (run === this_run) announce(); });
        if (this_run.keys.count()) resolve();
        else this_run.wake = resolve;
      }),
      ktTone: mine(tone),
      ktOfferKeys: mine(offer_keys),
      ktWorkOpen: mine((open) => { work_open = open; }),
      ktEnded: () => setTimeout(() => show_end(this_run, false, 0, ""), 0),
      ktOutputOpen: (h, printer, name) => { this_run.outputs[h] = { printer, name, parts: [] }; },
      ktOutputWrite: (h, bytes) => this_run.outputs[h].parts.push(bytes),
      ktOutputClose: (h, keep) => {
        const out = this_run.outputs[h];
        delete this_run.outputs[h];
        if (!keep || !out) return;
        if (out.printer) print_pdf(out.parts);
        else {
          ktentti.downloads.push(out.name);
          download(out.name, out.parts);
        }
      },
    };
    try {
      await createKtentti(module);
    } catch (error) {
      show_end(this_run, true, -1, String(error));
    }
  }

  async function start_again(files) {
    if (await ask_to_start_again()) start(await files);
    else focus_terminal();
  }

  // ---- Own module files -----------------------------------------------------
  // The program knows its files by their names in capitals, as on a
  // diskette; a file picked under another case is taken under that name.
  const picker = document.getElementById("module-files");
  picker.addEventListener("change", async () => {
    const files = {};
    for (const file of picker.files)
      files[file.name.toUpperCase()] = new Uint8Array(await file.arrayBuffer());
    picker.value = "";
    if (Object.keys(files).length) start(files);
    else focus_terminal();
  });
  picker.addEventListener("cancel", () => focus_terminal());

  const open_button = document.getElementById("open-module");
  open_button.textContent = texts.open;
  open_button.addEventListener("click", async () => {
    if (await ask_to_start_again()) picker.click();
  });
  const sample_button = document.getElementById("sample-module");
  sample_button.textContent = texts.sample;
  sample_button.addEventListener("click", () => start_again(sample_fetched));
  const ended_sample_button = document.getElementById("ended-sample");
  ended_sample_button.textContent = texts.sample;
  ended_sample_button.addEventListener("click", async () => start(await sample_fetched));
  const restart_button = document.getElementById("restart");
  restart_button.textContent = texts.restart;
  restart_button.addEventListener("click", () => start(last_files));

  // What a test or a script may read: the screen as text, the state, the
  // names downloaded and the printer's PDFs once handed to the print dialog.
  const ktentti = {
    state: "starting", status: null, runs: 0, bytes_written: 0, downloads: [], printed: [], writes: [],
    offered_keys: [],  // the key values on the key bar
    screen: () => {
      const buffer = term.buffer.active, rows = [];
      for (let r = 0; r < ROWS; ++r) rows.push(buffer.getLine(r).translateToString(true));
      return rows;
    },
    type,
    // The characters typed and not yet taken by the program.
    keys_ahead: () => (run ? run.keys.keys : 0),
    // The program waits for a key, and none is typed ahead.
    waiting: () => run !== null && run.wake !== null,
    // Resolves when the program next writes to the terminal.
    next_write: () => new Promise((resolve) => ktentti.writes.push(resolve)),
    // Resolves when xterm.js has next drawn the screen.
    next_render: () => new Promise((resolve) => {
      const listener = term.onRender(() => {
        listener.dispose();
        resolve(performance.now());
      });
    }),
  };
  window.ktentti = ktentti;

  // The site kept for use without a network, once opened from one.
  if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").catch(() => {});

  sample_fetched.then(start);
})();
