// The web edition in headless chromium: node web_test.mjs SITE OUT [--bench].
// Serves SITE on 127.0.0.1, drives Debian's chromium through puppeteer-core
// and reads the screen from the page. Each case prints PASS or FAIL with
// its name; the last line is the summary. Screenshots, downloads and the
// log go to OUT. --bench measures the speed figures instead.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync,
         writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));
const [site, out] = process.argv.slice(2, 4).map((p) => resolve(p));
const bench = process.argv.includes("--bench");
const require = createRequire(join(process.env.KT_WEB_NODE_MODULES || here, "x.js"));
const puppeteer = require("puppeteer-core");
const { serve } = await import(join(here, "../../web/serve.mjs"));

const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
const TIMEOUT_MS = 20000;
const downloads = join(out, "downloads");

// ---- The browser -----------------------------------------------------------------
async function launch() {
  const profile = mkdtempSync(join(tmpdir(), "ktentti-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                `--user-data-dir=${profile}`, "--window-size=1280,800"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: false, args,
                                           defaultViewport: { width: 1280, height: 800 } });
  return { browser, profile };
}

// One page of the site, and what a test does with it.
class Session {
  constructor(page, base) {
    this.page = page;
    this.base = base;
    this.errors = [];
    page.on("pageerror", (e) => this.errors.push(e.message));
    // The browser's own questions (leaving with work open): taken as yes
    // unless a case keeps the page.
    this.dialogs = [];
    this.keep_page = false;
    page.on("dialog", (d) => {
      this.dialogs.push(d.type());
      return this.keep_page ? d.dismiss() : d.accept();
    });
  }

  async open(query = "") {
    await this.page.goto(this.base + query);
    await this.page.waitForFunction(() => window.ktentti && ktentti.state === "running");
    await this.page.focus(".xterm-helper-textarea");
  }

  screen() { return this.page.evaluate(() => ktentti.screen()); }

  // Until the screen shows text (on row n, from 1, when given).
  async wait_for(text, row = 0, timeout = TIMEOUT_MS) {
    try {
      await this.page.waitForFunction((t, r) => {
        const rows = ktentti.screen();
        return r ? rows[r - 1].includes(t) : rows.some((line) => line.includes(t));
      }, { timeout, polling: 20 }, text, row);
    } catch (error) {
      const rows = (await this.screen()).join("\n");
      throw new Error(`${error.message}: "${text}" not shown${row ? ` on row ${row}` : ""}; the screen:\n${rows}`);
    }
  }

  async wait_state(state) {
    await this.page.waitForFunction((s) => ktentti.state === s, { timeout: TIMEOUT_MS }, state);
  }

  press(key) { return this.page.keyboard.press(key); }
  type(text) { return this.page.keyboard.type(text); }

  async key_bar(label) {
    const buttons = await this.page.$$("#keybar button");
    for (const b of buttons)
      if ((await b.evaluate((e) => e.firstChild.textContent.trim())) === label) return b.click();
    throw new Error(`no key bar button ${label}`);
  }

  // From the start to the menu, through the load screen.
  async to_menu(query = "?lang=fi") {
    await this.open(query);
    await this.wait_for("Enter  Jatka", 25);
    await this.press("Enter");
    await this.wait_for("PÄÄVALIKKO");
  }

  async to_output_question() {
    await this.to_menu();
    await this.type("K");
    await this.wait_for("Tutkinnon viite:");
    await this.type("WEB-1");
    await this.press("Enter");
    await this.wait_for("Arvonko väittämät vai Valitsetko? A/V");
    await this.type("A");
    await this.wait_for("Valitut osat:");
    await this.type("1 2");
    await this.press("Enter");
    await this.wait_for("Kirjoittimelle vai Tiedostoksi? K/T");
  }

  shot(name) { return this.page.screenshot({ path: join(out, name) }); }
}

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

// A download of the given name, once the browser has written all of it.
async function downloaded(name) {
  const path = join(downloads, name);
  const end = Date.now() + TIMEOUT_MS;
  while (Date.now() < end) {
    if (existsSync(path) && statSync(path).size > 0 &&
        !readdirSync(downloads).some((f) => f.endsWith(".crdownload")))
      return path;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`no download ${name}; the folder holds: ${readdirSync(downloads).join(" ")}`);
}

// The page's n-th printed document, in base64.
function printed_document(s, n) {
  return s.page.evaluate((i) => {
    const bytes = ktentti.printed[i];
    let binary = "";
    for (let at = 0; at < bytes.length; at += 8192)
      binary += String.fromCharCode(...bytes.subarray(at, at + 8192));
    return btoa(binary);
  }, n);
}

// Every tone the page plays, in window.tones: its frequency and length.
function record_tones(s) {
  return s.page.evaluateOnNewDocument(() => {
    window.tones = [];
    const create = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function () {
      const o = create.call(this), tone = { hz: 0, ms: 0 };
      const start = o.start.bind(o), stop = o.stop.bind(o);
      o.start = (...a) => { tone.hz = o.frequency.value; tone.at = performance.now(); tones.push(tone); start(...a); };
      // The tone's length, whether stopped now or given its end at once.
      o.stop = (when) => {
        const later = when === undefined ? 0 : (when - o.context.currentTime) * 1000;
        tone.ms = performance.now() - tone.at + later;
        stop(when);
      };
      return o;
    };
  });
}

// ---- The cases --------------------------------------------------------------------
const LOAD_SCREEN = [
  ["the first part's heading", "RADIOAMATÖÖRIMÄÄRÄYKSET K-M näyte"],
  ["the second part's heading", "RADIOAMATÖÖRILIIKENNE K-L näyte"],
  ["a group of the first part", "Luvat ja pätevyys"],
  ["a group of the second part", "Hätäliikenne ja turva"],
];

// The load screen's totals, in the order of their rows.
async function totals(s) {
  return (await s.screen()).join("\n").match(/Yhteensä +\d+/g) || [];
}

const MENUS = [
  { query: "?lang=fi", go_on: "Enter  Jatka", heading: "PÄÄVALIKKO", ended: "Ohjelma on päättynyt.",
    rows: ["T  Tentti", "O  Opastus", "X  Lopeta"], lang: "fi",
    labels: ["Ohjelman näppäimistö", "Näppäimet", "Mallimoduuli"] },
  { query: "?lang=sv", go_on: "Enter  Fortsätt", heading: "HUVUDMENY",
    ended: "Programmet har avslutats.",
    rows: ["T  Tentamen", "I  Information", "X  Sluta"], lang: "sv",
    labels: ["Programmets tangentbord", "Tangenter", "Provmodulen"] },
];

const CASES = {
  async title_then_load_screen(s) {
    await s.open("?lang=fi");
    await s.wait_for("HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN");
    await s.wait_for("Enter  Jatka", 25);
    const rows = await s.screen();
    for (const [what, text] of LOAD_SCREEN)
      expect(rows.some((r) => r.includes(text)), `load screen without ${what}: "${text}"`);
    expect((await totals(s)).length === 2, `load screen without both totals:\n${rows.join("\n")}`);
    await s.shot("load-screen.png");
  },

  async menu_in_both_languages(s) {
    for (const m of MENUS) {
      await s.open(m.query + "&sr=1");
      await s.wait_for(m.go_on, 25);
      await s.press("Enter");
      await s.wait_for(m.heading);
      const rows = await s.screen();
      for (const r of m.rows) expect(rows.some((line) => line.includes(r)), `${m.query}: no "${r}"`);
      expect(await s.page.evaluate(() => document.documentElement.lang) === m.lang, "page language");
      const labels = await s.page.evaluate(() => [document.querySelector(".xterm-helper-textarea"),
        document.getElementById("keybar"), document.getElementById("sample-module")]
        .map((e) => e.getAttribute("aria-label") || e.textContent));
      expect(JSON.stringify(labels) === JSON.stringify(m.labels), `${m.query}: labels ${labels}`);
      await s.page.waitForFunction((h) =>
        document.querySelector(".xterm-accessibility-tree")?.textContent.includes(h),
        { timeout: TIMEOUT_MS }, m.heading).catch(() => {
        throw new Error(`the screen reader's rows lack "${m.heading}"`);
      });
    }
  },

  // The help line's role, white on the console's brown, as the page draws it.
  async help_line_in_its_role_colours(s) {
    await s.open("?lang=fi");
    await s.wait_for("Enter  Jatka", 25);
    // xterm.js draws its rows at the next frame, which a busy machine delays.
    const help_cell = () => {
      const row = document.querySelectorAll(".xterm-rows > div")[24];
      return row && [...row.querySelectorAll("span")].find((e) => e.textContent.includes("Enter"));
    };
    await s.page.waitForFunction(help_cell, { timeout: TIMEOUT_MS }).catch(() => {});
    const colours = await s.page.evaluate(() => {
      const row = document.querySelectorAll(".xterm-rows > div")[24];
      const span = row && [...row.querySelectorAll("span")].find((e) => e.textContent.includes("Enter"));
      if (!span) return "no cell of the help line";
      const style = getComputedStyle(span);
      return `${style.color} on ${style.backgroundColor}`;
    });
    expect(colours === "rgb(255, 255, 255) on rgb(170, 85, 0)", `the help line is drawn ${colours}`);
  },

  async monochrome_from_the_address(s) {
    for (const [query, colored] of [["?lang=fi", true], ["?lang=fi&bw", false]]) {
      await s.open(query);
      await s.wait_for("Enter  Jatka", 25);
      const palette = await s.page.evaluate(() =>
        [...document.querySelectorAll(".xterm-rows span")].map((e) => e.className).join(" ")
          .match(/xterm-(fg|bg)-([0-9]|1[0-5])\b/g) || []);
      expect((palette.length > 0) === colored, `${query}: colors drawn: ${palette.join(" ")}`);
    }
  },

  async exam_answered_with_keys_and_key_bar_then_results_and_review(s) {
    await s.to_menu();
    await s.type("T");
    await s.wait_for("Valitut osat:");
    await s.type("1 2");
    await s.press("Enter");
    await s.wait_for("sivu 1 ***", 1);
    await s.wait_for("│ ? │", 4);
    const before = await s.page.evaluate(() => ktentti.bytes_written);
    await s.type("+");  // from the keyboard
    await s.wait_for("│ + │", 4);
    // Only what changed: the sign and the cursor, not the rows again.
    const sent = await s.page.evaluate((b) => ktentti.bytes_written - b, before);
    expect(sent > 0 && sent <= 40, `an answer sent ${sent} characters to the terminal`);
    await s.key_bar("-");
    await s.wait_for("│ - │");
    await s.shot("exam-page.png");
    await s.key_bar("PgDn");
    await s.wait_for("sivu 2 ***", 1);
    await s.key_bar("PgUp");
    await s.wait_for("sivu 1 ***", 1);
    await s.key_bar("F10/^D");
    await s.wait_for("vastaamatta. Tarkastanko? K/E");
    await s.key_bar("K");
    await s.wait_for("Kokonaisarvio on");
    await s.wait_for("Enter  Jatka", 25);
    await s.key_bar("Enter");
    await s.wait_for("Näytänkö väittämät, joihin et antanut oikeaa vastausta? K/E");
    await s.type("K");
    await s.wait_for("┌───┐", 1);
    await s.wait_for("│", 2);
  },

  // The record in the browser's own storage: one answer, a reload, and the
  // progress screen still shows the statement seen.
  async record_survives_a_reload(s) {
    await s.to_menu();
    // What earlier cases left, cleared first.
    await s.type("H");
    await s.wait_for("EDISTYMINEN", 1);
    await s.press("Delete");
    await s.wait_for("Tyhjennänkö koko historian? K/E", 25);
    await s.type("K");
    await s.wait_for("2. Lait ja määräykset              0 / ");
    await s.press("Escape");
    await s.wait_for("PÄÄVALIKKO");
    await s.type("J");
    await s.wait_for("Valitut osat:");
    await s.type("1");
    await s.press("Enter");
    await s.wait_for("sivu 1 ***", 1);
    await s.type("+");
    await s.page.waitForFunction(() => ktentti.screen().some((r) => r.startsWith("│ + │")),
                                 { timeout: TIMEOUT_MS });
    // Stored when the record's file in the page's IndexedDB holds the answer.
    await s.page.waitForFunction(() => new Promise((done) => {
      const open = indexedDB.open("/state");
      open.onerror = () => done(false);
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains("FILE_DATA")) return done(false);
        const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/state/ktentti/record.txt");
        get.onsuccess = () => done(get.result !== undefined &&
                                   new TextDecoder().decode(get.result.contents).includes("\nstatement "));
        get.onerror = () => done(false);
      };
    }), { timeout: TIMEOUT_MS, polling: 100 });
    await s.to_menu();  // the page loaded again
    await s.type("H");
    await s.wait_for("EDISTYMINEN", 1);
    await s.wait_for("2. Lait ja määräykset              1 / ");
    await s.wait_for("Historia: /state/ktentti");
  },

  // Keys as the browser's keyboard gives them to xterm.js, each row a key
  // and the page heading it leads to.
  async special_keys_from_the_keyboard(s) {
    await s.to_menu();
    await s.type("T");
    await s.wait_for("Valitut osat:");
    await s.type("1 2");
    await s.press("Enter");
    await s.wait_for("sivu 1 ***", 1);
    const KEYS = [["PageDown", "sivu 2 ***"], ["PageDown", "sivu 3 ***"], ["PageUp", "sivu 2 ***"],
                  ["Home", "sivu 1 ***"]];
    for (const [key, heading] of KEYS) {
      await s.press(key);
      await s.wait_for(heading, 1);
    }
    // Alt and + is no key: dropped whole, its + never answering the statement.
    await s.page.keyboard.down("Alt");
    await s.type("+");
    await s.page.keyboard.up("Alt");
    await s.press("PageDown");
    await s.wait_for("sivu 2 ***", 1);
    await s.press("PageUp");
    await s.wait_for("sivu 1 ***", 1);
    expect((await s.screen())[3].startsWith("│ ? │"), "Alt and + answered the statement");
    await s.type("+");
    await s.wait_for("│ + │", 4);
    // Ctrl-D finishes the examination as F10 does.
    await s.page.keyboard.down("Control");
    await s.press("d");
    await s.page.keyboard.up("Control");
    await s.wait_for("vastaamatta. Tarkastanko? K/E");
    await s.type("K");
    await s.wait_for("Kokonaisarvio on");
  },

  // 80 x 25 and the key bar inside the window, without scroll bars, from
  // a 10-inch tablet in landscape to a large screen.
  async terminal_fits_the_window(s) {
    for (const [width, height] of [[1280, 800], [1024, 600], [1920, 1080]]) {
      await s.page.setViewport({ width, height });
      await s.open("?lang=fi");
      await s.wait_for("Enter  Jatka", 25);
      const fit = await s.page.evaluate(() => {
        const screen = document.querySelector(".xterm-screen").getBoundingClientRect();
        const bar = document.getElementById("keybar").getBoundingClientRect();
        const page = document.scrollingElement;
        return { screen_w: screen.width, bottom: bar.bottom, screen_h: screen.height,
                 scrolls: page.scrollHeight > innerHeight || page.scrollWidth > innerWidth };
      });
      const where = `${width} x ${height}: ${JSON.stringify(fit)}`;
      expect(!fit.scrolls && fit.screen_w <= width && fit.bottom <= height, `does not fit at ${where}`);
      expect(fit.screen_w >= width * 0.7 || fit.screen_h >= height * 0.6, `too small at ${where}`);
    }
    // Too small for cells of 6 px: the request to enlarge the window, as a terminal shows it.
    for (const [width, height, small] of [[200, 150, true], [844, 390, false]]) {
      await s.page.setViewport({ width, height });
      await s.page.waitForFunction((t) => document.body.classList.contains("too-small") === t,
                                   { timeout: TIMEOUT_MS }, small).catch(() => {
        throw new Error(`${width} x ${height}: the enlarge request ${small ? "missing" : "shown"}`);
      });
    }
  },

  // The speaker's tone through Web Audio, once a key has touched the page.
  async beep_as_a_tone(s) {
    await record_tones(s);
    await s.to_menu();
    await s.type("Z");  // no command of the menu
    await s.page.waitForFunction(() => tones.length > 0 && tones[0].ms > 0, { timeout: TIMEOUT_MS })
      .catch(() => { throw new Error("no tone"); });
    const tone = await s.page.evaluate(() => tones[0]);
    expect(tone.hz === 667 && tone.ms >= 45 && tone.ms < 250, `tone ${JSON.stringify(tone)}`);
  },

  async guidance(s) {
    await s.to_menu();
    await s.type("O");
    await s.wait_for("PgDn", 25);
    const first = (await s.screen()).join("\n");
    await s.press("PageDown");
    await s.page.waitForFunction((f) => ktentti.screen().join("\n") !== f, { timeout: TIMEOUT_MS }, first);
    await s.key_bar("Esc");
    await s.wait_for("PÄÄVALIKKO");
  },

  async paper_as_pdf_download(s) {
    await s.to_output_question();
    await s.type("T");
    await s.wait_for("Nimeä tiedosto koetekstille:");
    await s.type("koe.pdf");
    await s.press("Enter");
    await s.wait_for("Koeväittämät ovat nyt tiedostossa koe.pdf");
    const pdf = await downloaded("koe.pdf");
    execFileSync("qpdf", ["--check", pdf], { stdio: "pipe" });
    const text = execFileSync("pdftotext", ["-layout", pdf, "-"]).toString();
    expect(text.includes("WEB-1"), "the PDF lacks the examination's reference");
    expect(/sivu 1\(\d+\)/.test(text), "the PDF lacks its page numbers");
  },

  async word_choice_by_its_alternative_key(s) {
    await s.to_output_question();
    await s.page.keyboard.down("Alt");
    await s.press("w");
    await s.page.keyboard.up("Alt");
    await s.wait_for("Muotoilen WORDia varten");
    await s.wait_for("Nimeä tiedosto koetekstille:");
    await s.type("sanat.txt");
    await s.press("Enter");
    await s.wait_for("Rivien enimmäismäärä sivulla:");
    await s.type("60");
    await s.press("Enter");
    // The module is loaded again at the width of WORD's lines.
    await s.wait_for("Enter  Jatka", 25);
    await s.press("Enter");
    const text = readFileSync(await downloaded("sanat.txt"), "utf8");
    expect(text.includes("WEB-1"), "the WORD file lacks the examination's reference");
  },

  // The printer key and PRN: a PDF for the print dialog, never a download;
  // a WORD choice before PRN gets the plain layout, as a PDF file does.
  // ktentti.printed holds what the page handed to the print dialog.
  async printer_prints_a_pdf(s) {
    const CHOICES = [
      { keys: async () => s.type("K"), word: false },
      { keys: async () => {
          await s.page.keyboard.down("Alt");
          await s.press("w");
          await s.page.keyboard.up("Alt");
          await s.wait_for("Nimeä tiedosto koetekstille:");
          await s.type("PRN");
          await s.press("Enter");
        }, word: true },
    ];
    for (const [i, choice] of CHOICES.entries()) {
      await s.to_output_question();
      await choice.keys();
      await s.page.waitForFunction(() => ktentti.printed.length > 0, { timeout: TIMEOUT_MS })
        .catch(() => { throw new Error(`choice ${i}: nothing printed`); });
      const pdf = join(out, `printed-${i}.pdf`);
      writeFileSync(pdf, Buffer.from(await printed_document(s, 0), "base64"));
      expect(readFileSync(pdf).subarray(0, 5).toString("latin1") === "%PDF-", `choice ${i}: not a PDF`);
      execFileSync("qpdf", ["--check", pdf], { stdio: "pipe" });
      const text = execFileSync("pdftotext", ["-layout", pdf, "-"]).toString();
      expect(text.includes("WEB-1") && /sivu 1\(\d+\)/.test(text), `choice ${i}: printed ${text.slice(0, 200)}`);
      expect((await s.screen()).some((r) => r.includes("PDF-tiedosto tehdään tavallisella asettelulla")) ===
             choice.word, `choice ${i}: the plain layout's notice`);
      expect(await s.page.evaluate(() => ktentti.downloads.length) === 0, `choice ${i}: a download`);
      // Nothing waits for the dialog, so Esc is offered for nothing.
      expect(!(await s.screen()).some((r) => r.includes("Esc keskeyttää")), `choice ${i}: Esc offered`);
    }
  },

  // Ctrl-V, the choice of a file in the console's code page, reaches the
  // program as its control character, and the browser's paste that the key
  // stands for (sent with it, as Chromium binds it) never runs: a text box
  // of the page's own shows that the paste would otherwise have come.
  async ctrl_v_at_the_printer_or_file_question(s) {
    await s.to_output_question();
    await s.page.evaluate(() => {
      window.pastes = [];
      window.addEventListener("paste", (e) => pastes.push(e.target.id || e.target.className), true);
      const box = document.createElement("textarea");
      box.id = "paste-box";
      document.body.appendChild(box);
    });
    const ctrl_v = async () => {
      await s.page.keyboard.down("Control");
      await s.page.keyboard.press("v", { commands: ["paste"] });
      await s.page.keyboard.up("Control");
    };
    await s.page.focus("#paste-box");
    await ctrl_v();
    await s.page.waitForFunction(() => pastes.includes("paste-box"), { timeout: TIMEOUT_MS })
      .catch(() => { throw new Error("Ctrl-V with its paste command pasted nowhere"); });
    await s.page.evaluate(() => document.getElementById("paste-box").remove());
    await s.page.focus(".xterm-helper-textarea");
    await ctrl_v();
    await s.wait_for("Kirjoittimelle vai Tiedostoksi? K/T  ^V");
    await s.wait_for("Nimeä tiedosto koetekstille:");
    const stray = await s.page.evaluate(() => pastes.filter((p) => p !== "paste-box"));
    expect(stray.length === 0, `Ctrl-V pasted into ${stray.join(" ")}`);
  },

  async con_shows_the_document_on_the_screen(s) {
    await s.to_output_question();
    await s.type("T");
    await s.wait_for("Nimeä tiedosto koetekstille:");
    await s.type("CON");
    await s.press("Enter");
    // The sheets come a screenful at a time, each shown until Enter: the
    // first under the dialogue with the heading, the next from the top.
    await s.wait_for("Enter  Seuraava sivu │ Esc  Lopeta", 25);
    await s.wait_for("Radioamatööritutkinto WEB-1");
    await s.press("Enter");
    // The screen is shown at the next pause, whole.
    await s.page.waitForFunction(() => !ktentti.screen()[0].startsWith("Moduli"), { timeout: TIMEOUT_MS, polling: 20 });
    await s.wait_for("Enter  Seuraava sivu │ Esc  Lopeta", 25);
    const rows = await s.screen();
    expect(rows.filter((r) => r.startsWith("      (  ) ")).length >= 3, `no sheets on the screen:\n${rows.join("\n")}`);
    expect(!rows.some((r) => r.includes("♀")), `a form feed drawn:\n${rows.join("\n")}`);
    // Esc shows no more of them: the template's question comes next.
    await s.press("Escape");
    await s.wait_for("Haluatko oikeiden vastausten kaavaimen? K/E");
    expect(await s.page.evaluate(() => ktentti.downloads.length) === 0, "CON became a download");
  },

  // Each a device the browser has not: its reason, and the question again.
  async devices_refused_with_their_reason(s) {
    await s.to_output_question();
    const NAMES = ["COM1", "lpt1", "/dev/ttyS0"];
    for (const [i, name] of NAMES.entries()) {
      await s.type("T");
      await s.type(name);
      await s.press("Enter");
      await s.page.waitForFunction((n) => {
        const rows = ktentti.screen();
        const reasons = rows.filter((r) => r.includes("ei selaimessa / inte i webbläsaren")).length;
        const last = rows.findLastIndex((r) => r.includes("ei selaimessa"));
        return reasons === n && rows.slice(last + 1).some((r) => r.includes("Kirjoittimelle vai"));
      }, { timeout: TIMEOUT_MS }, i + 1).catch(() => { throw new Error(`${name} was not refused`); });
    }
    expect(await s.page.evaluate(() => ktentti.downloads.length) === 0, "a device became a download");
  },

  async own_module_files_and_a_damaged_one(s) {
    const folder = mkdtempSync(join(tmpdir(), "ktentti-module-"));
    // The first part and the guidance only, under names in small letters.
    const names = ["RAMAAR", "RAOPAS", "RAGUIDE"];
    const own = names.map((n) => join(folder, n.toLowerCase()));
    names.forEach((n, i) => writeFileSync(own[i], readFileSync(join(site, n))));
    await s.open("?lang=fi");
    await s.wait_for("Enter  Jatka", 25);
    const sample = await totals(s);
    const picker = await s.page.$("#module-files");
    const started = async (files) => {
      const runs = await s.page.evaluate(() => ktentti.runs);
      await picker.uploadFile(...files);
      await s.page.waitForFunction((n) => ktentti.runs > n, { timeout: TIMEOUT_MS }, runs);
    };
    await started(own);
    await s.wait_for("Enter  Jatka", 25);
    const rows = (await s.screen()).join("\n");
    const own_totals = await totals(s);
    expect(own_totals.length === 1 && sample.includes(own_totals[0]),
           `own files: not the first part alone:\n${rows}`);
    expect(rows.includes("Tiedosto 'RALIIK' on kateissa"), `own files: no word of the missing file:\n${rows}`);
    // One byte changed: the checksum no longer holds.
    const damaged = readFileSync(own[0]);
    damaged[10] ^= 0x20;
    writeFileSync(own[0], damaged);
    await started(own);
    // The program's own message stays readable on the closing page.
    await s.wait_state("ended");
    const ended = await s.page.evaluate(() => ({
      screen: document.getElementById("ended-screen").textContent,
      message: document.getElementById("ended-message").textContent,
    }));
    expect(ended.screen.includes("'RAMAAR'"), `the closing page lacks the file's name:\n${ended.screen}`);
    expect(ended.screen.includes("Valitse moduulitiedostot uudelleen."),
           `the closing page lacks the remedy:\n${ended.screen}`);
    expect(ended.message === "Ohjelma päättyi poikkeuksellisesti.", `closing message: ${ended.message}`);
    expect(await s.page.evaluate(() => document.activeElement.id) === "ended-sample",
           "the closing page does not offer the sample first");
    await s.shot("damaged-module.png");
    await s.page.click("#ended-sample");
    await s.wait_for("Enter  Jatka", 25);
    expect(JSON.stringify(await totals(s)) === JSON.stringify(sample), "the sample again: other totals");
    expect(await s.page.evaluate(() => !document.getElementById("ended").hidden) === false,
           "the closing page stays");
    // No statement file at all: each named, and the files to choose again,
    // not the folders of a system the page does not have.
    await started([own[1]]);
    await s.wait_for("Enter  Jatka", 25);
    await s.press("Enter");
    await s.wait_for("Valitse moduulitiedostot uudelleen.");
    const none = (await s.screen()).join("\n");
    for (const name of ["RAMAAR", "RALIIK"])
      expect(none.includes(`Tiedosto '${name}' on kateissa`), `no word of ${name}:\n${none}`);
    expect(!none.includes("etsittiin") && !none.includes("Asenna"), `folders or reinstalling named:\n${none}`);
    rmSync(folder, { recursive: true, force: true });
  },

  async x_ends_on_the_closing_page_and_starts_again(s) {
    for (const m of MENUS) {
      await s.open(m.query);
      await s.wait_for(m.go_on, 25);
      await s.press("Enter");
      await s.wait_for(m.heading);
      await s.type("X");
      await s.wait_state("ended");
      const shown = await s.page.evaluate(() => ({
        text: document.getElementById("ended-text").textContent,
        terminal: document.getElementById("console").hidden,
      }));
      expect(shown.text === m.ended, `${m.query}: the closing page says "${shown.text}"`);
      expect(shown.terminal, "the terminal is still shown");
      await s.page.click("#restart");
      await s.wait_state("running");
      await s.wait_for(m.go_on, 25);
    }
  },

  // Work open: leaving asks the browser's question, a start again the
  // page's; at the menu nothing asks.
  async leaving_with_work_open_asks(s) {
    await s.page.goto(s.base + "floor.html");  // somewhere for Back to go
    await s.to_menu();
    s.keep_page = true;
    await s.page.reload();
    expect(s.dialogs.length === 0, "the menu asked before a reload");
    await s.wait_for("Enter  Jatka", 25);
    await s.press("Enter");
    await s.wait_for("PÄÄVALIKKO");
    await s.type("T");
    await s.wait_for("Valitut osat:");
    await s.type("1 2");
    await s.press("Enter");
    await s.wait_for("│ ? │", 4);
    await s.type("+");
    await s.wait_for("│ + │", 4);
    const runs = await s.page.evaluate(() => ktentti.runs);
    for (const leave of [() => s.page.reload({ timeout: 2000 }), () => s.page.goBack({ timeout: 2000 })]) {
      const asked = s.dialogs.length;
      await leave().catch(() => {});  // dismissed: no navigation to wait for
      expect(s.dialogs.length === asked + 1 && s.dialogs[asked] === "beforeunload",
             `leaving did not ask: ${s.dialogs.join(" ")}`);
      expect((await s.screen())[3].startsWith("│ + │"), "the answered page is gone");
    }
    const ask = () => s.page.evaluate(() => ({ shown: !document.getElementById("ask").hidden,
                                                text: document.getElementById("ask-text").textContent }));
    for (const [key, again] of [["E", false], ["K", true]]) {
      await s.page.click("#sample-module");
      const shown = await ask();
      expect(shown.shown && shown.text === "Keskeytänkö ja aloitanko alusta? K/E", `no question: ${shown.text}`);
      await s.type(key);
      await s.page.waitForFunction(() => document.getElementById("ask").hidden, { timeout: TIMEOUT_MS });
      const started = await s.page.evaluate(() => ktentti.runs);
      expect((started > runs) === again, `${key}: runs ${runs} -> ${started}`);
    }
    await s.wait_for("Enter  Jatka", 25);
    await s.page.click("#sample-module");  // nothing open: at once
    expect(!(await ask()).shown, "the load screen asked");
    await s.page.waitForFunction((n) => ktentti.runs > n, { timeout: TIMEOUT_MS }, runs + 1);
  },

  // The live region reads out the rows that changed, whole, and the answer.
  async screen_reader_reads_changed_rows(s) {
    await s.open("?lang=fi&sr=1");
    const region = () => s.page.evaluate(() => document.getElementById("announce").textContent);
    let before = null;
    // Waits for the program to settle and its announcement; checks it
    // against the rows that changed since the last one.
    const announced = async (what, answer = "") => {
      await s.page.waitForFunction(() => document.getElementById("announce").textContent !== window.heard,
                                   { timeout: TIMEOUT_MS });
      await s.page.evaluate(() => new Promise((r) => setTimeout(r, 300)));  // the program is waiting
      const rows = await s.screen(), text = await region();
      const changed = rows.filter((row, r) => row.trim() && (!before || before[r] !== row));
      const expected = (answer ? [answer, ...changed] : changed).join("\n");
      expect(text === expected, `${what}: the live region says\n${text}\ninstead of\n${expected}`);
      before = rows;
      await s.page.evaluate((t) => { window.heard = t; }, text);
      return text;
    };
    await s.wait_for("Enter  Jatka", 25);
    before = await s.screen();
    await s.page.evaluate(() => { window.heard = document.getElementById("announce").textContent; });
    await s.press("Enter");
    const menu = await announced("the menu");
    expect(menu.includes("N  Tutkinto nykymuodossa (60 väittämää)"), `the menu's row is not whole: ${menu}`);
    await s.type("N");
    await s.wait_for("Ruudulle vai Paperille? R/P");
    await announced("the screen-or-paper question");
    await s.type("R");
    await s.wait_for("sivu 1, vastattu", 1);
    await announced("a page");
    await s.type("+");
    await announced("an answer", "plus");
    await s.type("-");
    await announced("an answer", "miinus");
    await s.press("F10");
    await s.wait_for("vastaamatta. Tarkastanko? K/E");
    await announced("the check's question");
    await s.type("K");
    await s.wait_for("Tuloksesi osa osalta");
    const results = await announced("the results");
    expect(/virheitä \d+, sallitaan \d+/.test(results), `the results are not whole rows: ${results}`);
  },

  // The switch is kept in the page's storage: on after a reload, off again
  // when switched off; off, xterm.js keeps no rows for a screen reader.
  async screen_reader_switch_is_kept(s) {
    const tree = () => s.page.evaluate(() => document.querySelector(".xterm-accessibility-tree") !== null);
    await s.open("?lang=fi");
    expect(!(await tree()), "a screen reader's rows without the switch");
    expect(await s.page.$eval("#sr-label", (e) => e.textContent) === "Ruudunlukija", "the switch's label");
    for (const on of [true, false]) {
      await s.page.click("#sr-switch");
      await s.open("?lang=fi");
      expect(await s.page.$eval("#sr-switch", (e) => e.checked) === on, `the switch not kept ${on ? "on" : "off"}`);
      expect(await tree() === on, `the screen reader's rows ${on ? "missing" : "kept"}`);
    }
  },

  // A paste far beyond what is typed ahead: dropped with the beep, quickly,
  // and the program answers the next key.
  async pastes_leave_the_program_answering(s) {
    await s.to_menu();
    await s.type("T");
    await s.wait_for("Valitut osat:");
    await s.type("1 2");
    await s.press("Enter");
    await s.wait_for("sivu 1 ***", 1);
    const waiting = () => s.page.waitForFunction(() => ktentti.waiting(), { timeout: TIMEOUT_MS, polling: 5 });
    const PASTES = [["1 MiB of +-", "+-".repeat(512 * 1024)], ["234 KiB of PgDn", "\x1b[6~".repeat(60000)]];
    for (const [what, text] of PASTES) {
      await waiting();
      const ms = await s.page.evaluate(async (t) => {
        const box = document.querySelector(".xterm-helper-textarea");
        const data = new DataTransfer();
        data.setData("text/plain", t);
        const begun = performance.now();
        box.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
        const pasted = performance.now() - begun;
        await new Promise((r) => setTimeout(r, 0));
        while (!ktentti.waiting()) await new Promise((r) => setTimeout(r, 5));
        return [pasted, performance.now() - begun];
      }, text);
      console.log(`figure: ${what}: pasted in ${ms[0].toFixed(0)} ms, worked off in ${ms[1].toFixed(0)} ms`);
      expect(ms[1] < 1000, `${what}: the paste took ${ms[1].toFixed(0)} ms`);
      expect(await s.page.evaluate(() => ktentti.state) === "running", `${what}: the program ended`);
    }
    // Wherever the keys led, the program answers: Esc (and Enter under the
    // results) back to the menu, and the guidance from there.
    // Each key once its screen has changed, so that none answers the next.
    for (let i = 0; i < 10 && !(await s.screen()).some((r) => r.includes("PÄÄVALIKKO")); ++i) {
      const rows = await s.screen();
      if (rows.some((r) => r.includes("K/E"))) await s.type("K");  // yes, leave
      else await s.press(rows[24].includes("Enter  Jatka") ? "Enter" : "Escape");
      await s.page.waitForFunction((before) => ktentti.screen().join("\n") !== before,
        { timeout: TIMEOUT_MS }, rows.join("\n"));
      await waiting();
    }
    await waiting();
    await s.type("O");
    await s.wait_for("PgDn", 25);
  },

  // What is typed ahead is kept up to the bound, and the rest dropped.
  async typed_ahead_up_to_the_bound(s) {
    await s.to_menu();
    await s.type("K");
    await s.wait_for("Tutkinnon viite:");
    for (const [count, kept] of [[200, 200], [300, 256]]) {
      await s.page.waitForFunction(() => ktentti.waiting(), { timeout: TIMEOUT_MS });
      const ahead = await s.page.evaluate((n) => {
        ktentti.type("A".repeat(n));
        return ktentti.keys_ahead();
      }, count);
      expect(ahead === kept, `${count} characters typed: ${ahead} kept`);
      await s.press("Backspace");
    }
  },

  // A write the terminal refuses ends the program, and the closing page says why.
  async a_refused_write_ends_with_the_reason(s) {
    await s.page.evaluateOnNewDocument(() => {
      let terminal;  // xterm.js's class, its write refused on demand
      Object.defineProperty(window, "Terminal", { configurable: true, get: () => terminal, set: (t) => {
        const write = t.prototype.write;
        t.prototype.write = function (data, done) {
          if (window.refuse_writes && data) throw new Error("write data discarded, use flow control");
          return write.call(this, data, done);
        };
        terminal = t;
      } });
    });
    await s.to_menu();
    await s.page.evaluate(() => { window.refuse_writes = true; });
    await s.type("O");
    await s.wait_state("ended");
    const ended = await s.page.evaluate(() => ({ text: document.getElementById("ended-text").textContent,
                                                 message: document.getElementById("ended-message").textContent }));
    expect(ended.text === "Ohjelma päättyi virheeseen." &&
           ended.message === "Pääte ei ottanut ohjelman tulostetta vastaan: write data discarded, use flow control",
           `the closing page says ${JSON.stringify(ended)}`);
  },

  // Shift-Tab and Tab are the program's; a click beside the terminal gives
  // it the keys again.
  async focus_stays_with_the_terminal(s) {
    await s.to_menu();
    await s.type("T");
    await s.wait_for("Valitut osat:");
    await s.type("1 2");
    await s.press("Enter");
    await s.wait_for("sivu 1 ***", 1);
    const focused = () => s.page.evaluate(() => document.activeElement.className);
    await s.press("Tab");
    await s.page.keyboard.down("Shift");
    await s.press("Tab");
    await s.page.keyboard.up("Shift");
    expect((await focused()).includes("xterm-helper-textarea"), `Shift-Tab moved the focus to ${await focused()}`);
    await s.page.mouse.click(3, 3);  // the margin
    expect((await focused()).includes("xterm-helper-textarea"), `a click moved the focus to ${await focused()}`);
    await s.type("+");
    await s.wait_for("│ + │", 4);
  },

  // A phone in landscape, by taps alone: the 60-statement examination from
  // the menu's letter to the verdict.
  async examination_by_taps_on_a_phone(s) {
    await s.page.emulate({ userAgent: await s.page.browser().userAgent(),
                           viewport: { width: 844, height: 390, isMobile: true, hasTouch: true,
                                       deviceScaleFactor: 3, isLandscape: true } });
    await s.open("?lang=fi");
    const tap = async (label) => {
      const buttons = await s.page.$$("#keys button");
      for (const b of buttons)
        if ((await b.evaluate((e) => e.firstChild.textContent.trim())) === label) return b.tap();
      throw new Error(`no key bar button ${label}: ${(await s.page.$eval("#keys", (e) => e.textContent))}`);
    };
    await s.wait_for("Enter  Jatka", 25);
    const screen = await s.page.evaluate(() => {
      const box = document.querySelector(".xterm-screen").getBoundingClientRect();
      return { cell: box.width / 80, top: box.top, bottom: box.bottom, height: innerHeight };
    });
    expect(screen.cell >= 10, `cells ${screen.cell} px wide`);
    expect(screen.top >= 0 && screen.bottom <= screen.height + 1, `rows outside the window: ${JSON.stringify(screen)}`);
    await tap("Enter");
    await s.wait_for("PÄÄVALIKKO");
    await tap("N");
    await s.wait_for("Ruudulle vai Paperille? R/P");
    await tap("R");
    for (let page = 1; ; ++page) {
      await s.wait_for(`, sivu ${page}, vastattu`, 1);
      const open = (await s.screen()).filter((r) => r.startsWith("│ ? │")).length;
      for (let i = 0; i < open; ++i) await tap("+");
      await s.page.waitForFunction(() => !ktentti.screen().some((r) => r.startsWith("│ ? │")), { timeout: TIMEOUT_MS });
      if (!(await s.page.evaluate(() => ktentti.offered_keys.includes(0x151)))) break;  // PgDn
      await tap("PgDn");
    }
    await tap("F10/^D");
    await s.wait_for("Tuloksesi osa osalta");
    await s.page.waitForFunction(() => /HYLÄTTY|HYVÄKSYTTY/.test(ktentti.screen().join("\n")),
                                 { timeout: TIMEOUT_MS });
    expect(await s.page.evaluate(() => document.activeElement.getAttribute("inputmode")) === "none",
           "a tap opened the soft keyboard");
    await s.shot("phone-verdict.png");
    // The key bar folds away from the last rows and comes back.
    const bar_shown = () => s.page.$eval("#keybar", (e) => e.getBoundingClientRect().height > 0);
    for (const shown of [false, true]) {
      await (await s.page.$("#keybar-toggle")).tap();
      expect(await bar_shown() === shown, `the key bar ${shown ? "stays folded" : "does not fold"}`);
    }
    // Turned to portrait: asked to turn back, and still working.
    await s.page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    await s.page.waitForFunction(() => !document.getElementById("turn").hidden, { timeout: TIMEOUT_MS });
    expect(await s.page.$eval("#turn", (e) => e.textContent) === "Käännä puhelin vaakatasoon", "no word to turn");
    await tap("Enter");
    await s.wait_for("Näytänkö väittämät, joihin et antanut oikeaa vastausta? K/E");
    await tap("E");
    await s.wait_for("PÄÄVALIKKO");
  },

  // A yes/no question puts its keys on the key bar; a line of text its button.
  async key_bar_follows_the_question(s) {
    await s.to_menu();
    const menu = await s.page.$$eval("#keys button", (bs) => bs.map((b) => b.textContent));
    expect(menu.includes("NTutkinto nykymuodossa (60 väittämää)") && menu.includes("XLopeta"),
           `the menu's keys without their commands: ${menu}`);
    await s.to_output_question();
    const bar = () => s.page.$$eval("#keys button", (bs) => bs.map((b) => b.firstChild.textContent.trim()));
    let keys = await bar();
    for (const k of ["K", "T", "Ctrl-W", "Esc"]) expect(keys.includes(k), `the output question lacks ${k}: ${keys}`);
    await s.type("T");
    await s.wait_for("Nimeä tiedosto koetekstille:");
    keys = await bar();
    expect(keys.includes("Näppäimistö"), `a file name without the keyboard's button: ${keys}`);
    await s.type("koe.txt");
    await s.press("Enter");
    await s.wait_for("Haluatko oikeiden vastausten kaavaimen? K/E");
    keys = await bar();
    expect(keys.includes("K") && keys.includes("E") && !keys.includes("Näppäimistö"),
           `the yes/no question offers ${keys}`);
  },

  // Opened once, the site works without the network.
  async offline_after_one_visit(s) {
    await s.open("?lang=fi");
    await s.page.evaluate(() => navigator.serviceWorker.ready);
    // It can be added to a home screen: the browser finds nothing missing.
    const cdp = await s.page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    expect(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
    await s.wait_for("Enter  Jatka", 25);
    await s.page.setOfflineMode(true);
    try {
      await s.to_menu("?lang=fi");
    } finally {
      await s.page.setOfflineMode(false);
    }
  },

  // Opened from the disk the page says where to open it from, in both languages.
  async from_disk_says_to_open_it_from_the_web(s) {
    await s.page.goto("file://" + join(site, "index.html"));
    const shown = await s.page.evaluate(() => !document.getElementById("from-disk").hidden &&
                                               document.getElementById("from-disk").innerText);
    expect(shown && shown.includes("verkko-osoitteesta") && shown.includes("webbadress"), `the page says ${shown}`);
  },

  // ?bw: the page's own controls without colors too.
  async monochrome_page(s) {
    const colors = () => s.page.$$eval("#keybar button", (bs) => bs.map((b) => {
      const [r, g, bl] = getComputedStyle(b).backgroundColor.match(/\d+/g).map(Number);
      return r === g && g === bl;
    }));
    await s.open("?lang=fi&bw");
    await s.wait_for("Enter  Jatka", 25);
    expect((await colors()).every(Boolean), "a colored button with bw");
    await s.open("?lang=fi");
    await s.wait_for("Enter  Jatka", 25);
    expect(!(await colors()).every(Boolean), "no colored button without bw");
  },
};

// ---- The speed figures ---------------------------------------------------------------
// The floor: the same files fetched and the same program instantiated, not run.
const FLOOR_PAGE = `<!DOCTYPE html><meta charset="utf-8"><script src="xterm.js"></script><script>
(async () => {
  const names = ["RAMAAR", "RALIIK", "RABEST", "RATRAF", "RAOPAS", "RAGUIDE", "ktentti.js", "page.js"];
  await Promise.all(names.map((n) => fetch(n).then((r) => r.arrayBuffer())));
  const module = await WebAssembly.compileStreaming(fetch("ktentti.wasm"));
  const imports = {};
  for (const i of WebAssembly.Module.imports(module)) {
    imports[i.module] = imports[i.module] || {};
    imports[i.module][i.name] = i.kind === "function" ? () => 0 :
        i.kind === "memory" ? new WebAssembly.Memory({ initial: 256 }) :
        i.kind === "table" ? new WebAssembly.Table({ initial: 64, element: "anyfunc" }) : 0;
  }
  await WebAssembly.instantiate(module, imports);
  new Terminal({ cols: 80, rows: 25 }).open(document.body);
  window.floor_done = performance.now();
})();
</script>`;

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
}

// The title stays this long whatever the page does (shell/title.cpp).
const TITLE_PAUSE_MS = 3000;

// Since the navigation began, in the page's own clock: when test first holds.
async function since_navigation(page, test) {
  return (await page.waitForFunction(`(${test})() && performance.now()`, { polling: 5, timeout: 60000 })).jsonValue();
}

async function measure(browser, base) {
  const ROUNDS = 5, ANSWERS = 50;
  const page = await browser.newPage();
  const s = new Session(page, base);
  const floors = [], titles = [], menus = [], loads = [];
  for (let i = 0; i < ROUNDS; ++i) {
    await page.goto(base + "floor.html");
    floors.push(await since_navigation(page, () => window.floor_done));
    await page.goto(base + "?lang=fi");
    titles.push(await since_navigation(page, () => window.ktentti &&
                                       ktentti.screen().some((r) => r.includes("HARJOITTELU RADIOAMATÖÖRITUTKINNON"))));
    loads.push(await since_navigation(page, () => ktentti.screen()[24].includes("Enter  Jatka")) - TITLE_PAUSE_MS);
    // The keys sent as soon as the program asks: the title ended by one, the load screen by the next.
    await page.goto(base + "?lang=fi");
    menus.push(await since_navigation(page, () => {
      if (!window.ktentti) return false;
      const rows = ktentti.screen();
      if (rows.some((r) => r.includes("PÄÄVALIKKO"))) return true;
      const title = rows.some((r) => r.includes("HARJOITTELU RADIOAMATÖÖRITUTKINNON"));
      if (title && !window.title_ended || ktentti.waiting()) ktentti.type("\r");
      window.title_ended ||= title;
      return false;
    }));
  }
  await s.press("Enter");
  await s.wait_for("PÄÄVALIKKO");
  await s.type("T");
  await s.wait_for("Valitut osat:");
  await s.type("1 2");
  await s.press("Enter");
  await s.wait_for("sivu 1 ***", 1);
  const answers = await page.evaluate(async (n) => {
    const written = [], drawn = [];
    const bytes_before = ktentti.bytes_written;
    for (let i = 0; i < n; ++i) {
      const write = ktentti.next_write(), render = ktentti.next_render();
      const typed = performance.now();
      ktentti.type(i % 2 ? "-" : "+");
      written.push((await write) - typed);
      drawn.push((await render) - typed);
    }
    return { written, drawn, bytes: (ktentti.bytes_written - bytes_before) / n };
  }, ANSWERS);
  let gzipped = 0;
  for (const f of readdirSync(site)) gzipped += gzipSync(readFileSync(join(site, f)), { level: 9 }).length;
  const load = median(loads), floor = median(floors), title = median(titles), menu = median(menus);
  const verdict = (ratio, most) => `${ratio.toFixed(2)} (within ${most}x: ${ratio <= most ? "PASS" : "FAIL"})`;
  console.log(`bench: floor page ${floor.toFixed(0)} ms from navigation; the title on screen ` +
              `${title.toFixed(0)} ms, ratio ${verdict(title / floor, 2)}; the menu with the keys sent at once ` +
              `${menu.toFixed(0)} ms, ratio ${verdict(menu / floor, 3)}; the load screen's prompt ` +
              `${load.toFixed(0)} ms besides the title's ${TITLE_PAUSE_MS} ms pause (medians of ${ROUNDS})`);
  console.log(`bench: typed answer written by the program in ${median(answers.written).toFixed(1)} ms, ` +
              `drawn by xterm.js in ${median(answers.drawn).toFixed(1)} ms, median of ${ANSWERS} ` +
              `(slowest drawn ${Math.max(...answers.drawn).toFixed(1)} ms), ` +
              `${answers.bytes.toFixed(1)} characters to xterm.js an answer`);
  console.log(`bench: site ${(gzipped / 1024).toFixed(0)} KiB gzipped`);
}

// ---- The run ----------------------------------------------------------------------------
mkdirSync(downloads, { recursive: true });
const server = await serve(site, 0, { "/floor.html": FLOOR_PAGE });
const base = `http://127.0.0.1:${server.address().port}/`;
const { browser, profile } = await launch();
let passed = 0, failed = 0;
try {
  if (bench) {
    await measure(browser, base);
  } else {
    const only = process.env.KT_WEB_ONLY;  // a name's part: those cases alone
    for (const [name, run] of Object.entries(CASES)) {
      if (only && !name.includes(only)) continue;
      const page = await browser.newPage();
      const cdp = await page.createCDPSession();
      await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
      const s = new Session(page, base);
      try {
        await run(s);
        expect(s.errors.length === 0, `errors on the page: ${s.errors.join("; ")}`);
        console.log(`PASS: ${name}`);
        ++passed;
      } catch (error) {
        console.log(`FAIL: ${name}\n${error.message}`);
        if (s.errors.length) console.log(`errors on the page: ${s.errors.join("; ")}`);
        await page.screenshot({ path: join(out, `${name}.png`) }).catch(() => {});
        ++failed;
      }
      await page.close();
    }
    console.log(`web tests: ${passed} passed, ${failed} failed out of ${passed + failed}`);
  }
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(failed || (!bench && passed === 0) ? 1 : 0);
