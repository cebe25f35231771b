// The page around the program: xterm.js as its 80 x 25 console, the key
// bar, the module files, downloads and the print dialog, and the page
// shown when the program has ended. Each start is a fresh instance of the
// program; an instance left behind (own files opened) hears nothing more.
"use strict";

(() => {
  const COLS = 80, ROWS = 25;
  const PROGRAM_FOLDER = "/ktentti/";  // where the program looks beside itself
  const SAMPLE_FILES = ["RAMAAR", "RALIIK", "RABEST", "RATRAF", "RAOPAS", "RAGUIDE"];
  const BEEP_GAIN = 0.1;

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
    },
    sv: {
      ended: "Programmet har avslutats.", restart: "Starta om",
      open: "Öppna modulfiler…", sample: "Provmodulen",
      abnormal: "Programmet avslutades med ett fel.",
    },
  };

  const address = new URLSearchParams(location.search);
  const language = address.get("lang") === "sv" ? "sv" : "fi";
  const monochrome = address.has("bw");
  const texts = TEXTS[language];
  document.documentElement.lang = language;

  // The command line the program would have had.
  function program_arguments() {
    const args = [];
    if (address.has("lang")) args.push(language === "sv" ? "SV" : "SU");
    if (monochrome) args.push("BW");
    return args;
  }

  const term = new Terminal({
    cols: COLS, rows: ROWS, scrollback: 0, screenReaderMode: true,
    cursorBlink: true, fontFamily: "'DejaVu Sans Mono', 'Liberation Mono', monospace",
    theme: monochrome ? { background: "#000000", foreground: "#aaaaaa" } : PALETTE,
    allowProposedApi: false, customGlyphs: true, minimumContrastRatio: 1,
  });
  const terminal_element = document.getElementById("terminal");
  term.open(terminal_element);

  // ---- Fitting 80 x 25 into the window -------------------------------------
  const MEASURE_SIZE = 20;
  function fit() {
    const screen = terminal_element.querySelector(".xterm-screen");
    term.options.fontSize = MEASURE_SIZE;
    const box = screen.getBoundingClientRect();
    const bar = document.getElementById("keybar").getBoundingClientRect();
    const room_w = window.innerWidth, room_h = window.innerHeight - bar.height;
    if (!box.width || !box.height) return;
    const scale = Math.min(room_w / box.width, room_h / box.height);
    term.options.fontSize = Math.max(6, Math.floor(MEASURE_SIZE * scale));
  }
  window.addEventListener("resize", fit);

  // ---- Sound -----------------------------------------------------------------
  // Browsers play sound only once the user has touched the page.
  let audio = null, oscillator = null;
  function allow_sound() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === "suspended") audio.resume();
  }
  window.addEventListener("pointerdown", allow_sound, true);
  window.addEventListener("keydown", allow_sound, true);

  function tone(hz) {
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
      term.focus();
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
  // The browser keeps Ctrl-W (it closes the tab): Alt-W types it instead.
  const KEPT_BY_BROWSER = { w: "\x17" };
  term.attachCustomKeyEventHandler((event) => {
    const stands_for = event.altKey && !event.ctrlKey && KEPT_BY_BROWSER[event.key.toLowerCase()];
    if (!stands_for) return true;
    if (event.type === "keydown") {
      event.preventDefault();
      type(stands_for);
    }
    return false;
  });

  let run = null;  // the instance of the program now on the page

  // The characters of one key (or one paste), and the mark of their end.
  const KEYS_END = -2;
  function type(text) {
    if (!run) return;
    for (const ch of text) run.keys.push(ch.codePointAt(0));
    run.keys.push(KEYS_END);
    const wake = run.wake;
    run.wake = null;
    if (wake) wake();
  }
  term.onData(type);

  for (const button of document.querySelectorAll("#keybar [data-keys]")) {
    // Pressed without taking the focus from the terminal.
    button.addEventListener("pointerdown", (event) => event.preventDefault());
    button.addEventListener("click", () => {
      type(button.dataset.keys);
      term.focus();
    });
  }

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
    tone(0);
    // Read once xterm.js has taken in all the program wrote.
    term.write("", () => show_end_page(this_run, abnormal, status, message));
  }

  function show_end_page(this_run, abnormal, status, message) {
    const last_screen = ktentti.screen();
    while (last_screen.length && !last_screen[last_screen.length - 1].trim()) last_screen.pop();
    document.getElementById("ended-text").textContent = abnormal ? texts.abnormal : texts.ended;
    document.getElementById("ended-screen").textContent = abnormal ? last_screen.join("\n") : "";
    document.getElementById("ended-message").textContent =
        abnormal ? message || this_run.errors.join("\n") : "";
    document.getElementById("ended-sample").hidden = this_run.files_are_sample;
    console_page.hidden = true;
    ended_page.hidden = false;
    ktentti.state = "ended";
    ktentti.status = status;
    document.getElementById("restart").focus();
  }

  // ---- Starting the program ----------------------------------------------------------
  let sample = null;  // the bundled module, fetched once
  async function sample_files() {
    if (sample) return sample;
    const files = {};
    await Promise.all(SAMPLE_FILES.map(async (name) => {
      const response = await fetch(name);
      if (response.ok) files[name] = new Uint8Array(await response.arrayBuffer());
    }));
    return sample = files;
  }

  let last_files = null;  // what a start again runs on

  async function start(files) {
    last_files = files;
    ended_page.hidden = true;
    console_page.hidden = false;
    term.reset();
    fit();
    term.focus();
    const this_run = { keys: [], wake: null, errors: [], outputs: {}, files_are_sample: files === sample };
    run = this_run;
    ktentti.runs += 1;
    ktentti.state = "running";
    ktentti.status = null;
    const mine = (f) => (...args) => { if (run === this_run) return f(...args); };
    const module = {
      arguments: program_arguments(),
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
      ktWrite: mine((text) => {
        term.write(text);
        ktentti.bytes_written += text.length;
        for (const resolve of ktentti.writes.splice(0)) resolve(performance.now());
      }),
      ktKeys: this_run.keys,
      ktKeyTyped: () => new Promise((resolve) => {
        if (this_run.keys.length) resolve();
        else this_run.wake = resolve;
      }),
      ktTone: mine(tone),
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
  });

  const open_button = document.getElementById("open-module");
  open_button.textContent = texts.open;
  open_button.addEventListener("click", () => picker.click());
  const sample_button = document.getElementById("sample-module");
  sample_button.textContent = texts.sample;
  sample_button.addEventListener("click", async () => start(await sample_files()));
  const ended_sample_button = document.getElementById("ended-sample");
  ended_sample_button.textContent = texts.sample;
  ended_sample_button.addEventListener("click", async () => start(await sample_files()));
  const restart_button = document.getElementById("restart");
  restart_button.textContent = texts.restart;
  restart_button.addEventListener("click", () => start(last_files));

  // What a test or a script may read: the screen as text, the state, the
  // names downloaded and the printer's PDFs once handed to the print dialog.
  const ktentti = {
    state: "starting", status: null, runs: 0, bytes_written: 0, downloads: [], printed: [], writes: [],
    screen: () => {
      const buffer = term.buffer.active, rows = [];
      for (let r = 0; r < ROWS; ++r) rows.push(buffer.getLine(r).translateToString(true));
      return rows;
    },
    type,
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

  sample_files().then(start);
})();
