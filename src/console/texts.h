// Every user-visible text of the program, Finnish first, Swedish second.
// UTF-8 here; "..."_cp turns each into code page 437 at compile time.
#pragma once

#include <iterator>

#include "console/console.h"
#include "console/version.h"

namespace kt {

// ---- Start-up and title ---------------------------------------------------
inline constexpr TextPair T_TITLE{
    "HARJOITTELU RADIOAMATÖÖRITUTKINNON K-MODULIA VARTEN"_cp,
    "TRÄNING TILL RADIOAMATÖREXAMENS K-MODUL"_cp};
inline constexpr TextPair T_VERSION_WORD{"Versio "_cp, "Version "_cp};
inline constexpr const char* T_AUTHOR = "ktentti  ·  ktentti-kehittäjät  ·  ktentti-utvecklarna"_cp;
inline constexpr TextPair T_CREDIT{
    "Harjoitusohjelma radioamatöörikokeen K-moduliin valmistautuville"_cp,
    "Övningsprogram för den som förbereder sig för K-modulen"_cp};
inline constexpr TextPair T_DATA_LOST{
    "Tietoja hukattu liian pitkien tekstirivien vuoksi"_cp,
    "Data förlorat på grund av för långa textrader"_cp};

// ---- Before the terminal is taken: standard output and error, plain ASCII ---
// T_USAGE, then its ending by the system's data convention (a format: the
// installed data folder fills its first %s, the manual's command the second).
inline constexpr const char* T_USAGE =
    "Usage: ktentti [SU | SV] [BW]\n"
    "       ktentti --help | --version\n"
    "\n"
    "Practice for the K-module of the Finnish radio-amateur licence examination,\n"
    "in Finnish and Swedish, on a screen of 80 x 25 characters.\n"
    "\n"
    "  SU...      Finnish (suomi), no language question\n"
    "  SV...      Swedish (svenska), no language question\n"
    "  BW         monochrome display\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and the licence and exit\n"
    "\n"
    "Only the first two arguments are looked at; other arguments are ignored.\n"
    "\n"
    "Main keys. Menu: the letter of a line (X quits). Statements: + correct,\n"
    "- wrong, ? clear, Enter / Up / Down move, PgDn / PgUp pages, ! explanation,\n"
    "F10 or Ctrl-D check the answers, Esc stop. Guidance: PgDn / PgUp, Esc.\n"
    "\n"
    "The data files RAMAAR, RALIIK, RABEST, RATRAF, RAOPAS and RAGUIDE are each\n"
    "looked for in this order; the first folder that holds the file wins:\n"
    "  1. the folder named by KTENTTI_DATA, when it is set\n"
    "  2. beside the program\n"
    "  3. the current folder\n";
inline constexpr const char* T_USAGE_ENDINGS[] = {
    // CONVENTION_XDG
    "  4. $XDG_DATA_HOME/ktentti (default ~/.local/share/ktentti)\n"
    "  5. each $XDG_DATA_DIRS entry + /ktentti (default /usr/local/share:/usr/share)\n"
    "  6. %s\n"
    "\n"
    "The manual: %s\n",
    // CONVENTION_APPDATA
    "  4. %%APPDATA%%\\ktentti\n"
    "  5. %s\n"
    "\n"
    "The manual: README.txt beside the program.\n",
};
static_assert(std::size(T_USAGE_ENDINGS) == DATA_CONVENTIONS, "one ending per convention");
// The same help in Finnish and in Swedish (UTF-8: the terminal's own), for
// a Finnish or Swedish locale.
inline constexpr const char* T_USAGE_FI =
    "Käyttö: ktentti [SU | SV] [BW]\n"
    "        ktentti --help | --version\n"
    "\n"
    "Harjoitusohjelma radioamatööritutkinnon K-moduulia varten, suomeksi ja\n"
    "ruotsiksi, 80 x 25 merkin näytölle.\n"
    "\n"
    "  SU...      suomeksi, kieltä ei kysytä\n"
    "  SV...      ruotsiksi (svenska), kieltä ei kysytä\n"
    "  BW         yksivärinen näyttö\n"
    "  --help     tämä ohje\n"
    "  --version  versio ja lisenssi\n"
    "\n"
    "Vain kaksi ensimmäistä argumenttia luetaan; muut jätetään huomiotta.\n"
    "\n"
    "Tärkeimmät näppäimet. Valikko: rivin kirjain (X lopettaa). Väittämät:\n"
    "+ oikein, - väärin, ? tyhjä, Enter / Ylös / Alas siirtää, PgDn / PgUp sivut,\n"
    "! selitys, F10 tai Ctrl-D tarkastus, Esc keskeytys. Opastus: PgDn / PgUp, Esc.\n"
    "\n"
    "Datatiedostoja RAMAAR, RALIIK, RABEST, RATRAF, RAOPAS ja RAGUIDE etsitään\n"
    "kutakin tässä järjestyksessä; ensimmäinen kansio, jossa tiedosto on, voittaa:\n"
    "  1. KTENTTI_DATA-muuttujan nimeämä kansio, kun se on asetettu\n"
    "  2. ohjelman vieressä\n"
    "  3. nykyinen kansio\n";
inline constexpr const char* T_USAGE_ENDINGS_FI[] = {
    // CONVENTION_XDG
    "  4. $XDG_DATA_HOME/ktentti (oletus ~/.local/share/ktentti)\n"
    "  5. jokainen $XDG_DATA_DIRS-kansio + /ktentti\n"
    "     (oletus /usr/local/share:/usr/share)\n"
    "  6. %s\n"
    "\n"
    "Käyttöohje: %s\n",
    // CONVENTION_APPDATA
    "  4. %%APPDATA%%\\ktentti\n"
    "  5. %s\n"
    "\n"
    "Käyttöohje: README.txt ohjelman vieressä.\n",
};
static_assert(std::size(T_USAGE_ENDINGS_FI) == DATA_CONVENTIONS, "one ending per convention");
inline constexpr const char* T_USAGE_SV =
    "Användning: ktentti [SU | SV] [BW]\n"
    "            ktentti --help | --version\n"
    "\n"
    "Övningsprogram för K-modulen i radioamatörexamen, på finska och svenska,\n"
    "för en skärm med 80 x 25 tecken.\n"
    "\n"
    "  SU...      på finska (suomi), språket frågas inte\n"
    "  SV...      på svenska, språket frågas inte\n"
    "  BW         svartvit bildskärm\n"
    "  --help     denna hjälp\n"
    "  --version  version och licens\n"
    "\n"
    "Endast de två första argumenten läses; de övriga lämnas utan avseende.\n"
    "\n"
    "De viktigaste tangenterna. Menyn: radens bokstav (X slutar). Påståenden:\n"
    "+ rätt, - fel, ? tomt, Enter / Upp / Ner flyttar, PgDn / PgUp sidor,\n"
    "! förklaring, F10 eller Ctrl-D granskning, Esc avbryter.\n"
    "Handledning: PgDn / PgUp, Esc.\n"
    "\n"
    "Datafilerna RAMAAR, RALIIK, RABEST, RATRAF, RAOPAS och RAGUIDE söks var\n"
    "för sig i denna ordning; den första mapp som har filen vinner:\n"
    "  1. mappen som KTENTTI_DATA anger, när den är satt\n"
    "  2. bredvid programmet\n"
    "  3. den aktuella mappen\n";
inline constexpr const char* T_USAGE_ENDINGS_SV[] = {
    // CONVENTION_XDG
    "  4. $XDG_DATA_HOME/ktentti (förval ~/.local/share/ktentti)\n"
    "  5. varje mapp i $XDG_DATA_DIRS + /ktentti\n"
    "     (förval /usr/local/share:/usr/share)\n"
    "  6. %s\n"
    "\n"
    "Bruksanvisning: %s\n",
    // CONVENTION_APPDATA
    "  4. %%APPDATA%%\\ktentti\n"
    "  5. %s\n"
    "\n"
    "Bruksanvisning: README.txt bredvid programmet.\n",
};
static_assert(std::size(T_USAGE_ENDINGS_SV) == DATA_CONVENTIONS, "one ending per convention");
// A format: the program's name, its version and the licence file.
inline constexpr const char* T_VERSION_NOTICE =
    "%s %s\n"
    "Copyright (C) 2026 the ktentti developers\n"
    "License MIT <https://opensource.org/license/mit>, for the program and its\n"
    "sample data; the full text is in %s.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n"
    "Build it from its source tree (README.md tells how); there make package\n"
    "gives a Debian package and make windows the zip for Windows.\n";
inline constexpr const char* T_NO_TERMINAL =
    "ktentti: needs a terminal on standard input and output\n";
inline constexpr const char* T_UNKNOWN_TERMINAL =
    "ktentti: the terminal type in TERM is not known to the terminal library\n";
inline constexpr const char* T_NO_TERMINAL_TYPE =
    "ktentti: TERM is not set; it must name the terminal, such as xterm\n";
inline constexpr const char* T_NO_CURSOR_ADDRESSING =
    "ktentti: the terminal in TERM cannot move the cursor; one that can is needed\n";

// ---- Main menu -------------------------------------------------------------
// A menu line begins with its key; the rows, their keys and commands are
// the table in shell/menu.cpp.
inline constexpr TextPair T_MENU_EACH_ONCE{"J  Jokainen väittämä kertaalleen"_cp, "V  Varje påstående en gång"_cp};
inline constexpr TextPair T_MENU_PAPER{"K  Koesarja paperille"_cp, "E  Examen på papper"_cp};
inline constexpr TextPair T_MENU_GUIDANCE{"O  Opastus"_cp, "I  Information"_cp};
inline constexpr TextPair T_MENU_BROWSE{"S  Satunnaista selailua"_cp, "B  Bläddra på slump"_cp};
inline constexpr TextPair T_MENU_EXAM{"T  Tentti"_cp, "T  Tentamen"_cp};
inline constexpr TextPair T_MENU_SECTIONS{"N  Tutkinto nykymuodossa (60 väittämää)"_cp,
                                          "N  Examen i nuvarande form (60 påståenden)"_cp};
// Each written in the language it switches to.
inline constexpr TextPair T_MENU_LANGUAGE{"V  Välj svenska språket"_cp, "S  Suomenkieliset tekstit"_cp};
inline constexpr TextPair T_MENU_QUIT{"X  Lopeta"_cp, "X  Sluta"_cp};
inline constexpr TextPair T_MENU_PROGRESS{"H  Harjoittele heikkoja kohtia"_cp, "F  Öva på svaga punkter"_cp};
inline constexpr TextPair T_MENU_HEADING{"PÄÄVALIKKO"_cp, "HUVUDMENY"_cp};
inline constexpr TextPair T_MENU_PROMPT{"Valinta:", "Val:"};
inline constexpr TextPair T_EXAM_REFERENCE{"Tutkinnon viite", "Tentamens identifikation"};

// ---- Single-key questions ----------------------------------------------------
// Each prompt that ends in "X/Y " names the first two keys of its table.
enum YesNo : int8_t { ANSWER_YES, ANSWER_NO, ANSWER_YES_NO_ESC };
inline constexpr ChoiceKey YES_NO_KEYS[] = {
    {{'K', 'J'}, ANSWER_YES},
    {{'E', 'N'}, ANSWER_NO},
    {{KEY_ESC, KEY_ESC}, ANSWER_YES_NO_ESC},
};

// The language question is written in both languages at once.
inline constexpr const char* T_LANGUAGE_QUESTION = "Valitse kieli ... Välj språk\r\n\n"_cp;
inline constexpr const char* T_LANGUAGE_LIST = "   1. Suomi\r\n   2. Svenska\r\n\n";
// Esc there ends the program.
constexpr int8_t NO_LANGUAGE = -1;
inline constexpr ChoiceKey LANGUAGE_KEYS[] = {
    {{'1', '1'}, LANG_FI}, {{'2', '2'}, LANG_SV}, {{KEY_ESC, KEY_ESC}, NO_LANGUAGE}};
inline constexpr Question Q_LANGUAGE{{"Valinta ... Val: ", "Valinta ... Val: "}, LANGUAGE_KEYS};

// The paper examination's statements: drawn, or chosen by the user. Ctrl-A
// and B choose as well; Esc goes back to the menu.
enum DrawOrChoose : int8_t { ANSWER_DRAW, ANSWER_CHOOSE, ANSWER_DRAW_OR_CHOOSE_ESC };
inline constexpr ChoiceKey DRAW_OR_CHOOSE_KEYS[] = {
    {{'A', 'L'}, ANSWER_DRAW},
    {{'V', 'V'}, ANSWER_CHOOSE},
    {{KEY_CTRL_A, KEY_CTRL_A}, ANSWER_CHOOSE},
    {{'B', 'B'}, ANSWER_CHOOSE},
    {{KEY_ESC, KEY_ESC}, ANSWER_DRAW_OR_CHOOSE_ESC},
};
inline constexpr Question Q_DRAW_OR_CHOOSE{{"Arvonko väittämät vai Valitsetko? A/V "_cp,
                                            "Skall jag Lotta påståenden eller Väljer du? L/V "_cp},
                                           DRAW_OR_CHOOSE_KEYS};

enum ScreenOrPaper : int8_t { ANSWER_SCREEN, ANSWER_PAPER, ANSWER_SCREEN_OR_PAPER_ESC };
inline constexpr ChoiceKey SCREEN_OR_PAPER_KEYS[] = {
    {{'R', 'S'}, ANSWER_SCREEN},
    {{'P', 'P'}, ANSWER_PAPER},
    {{KEY_ESC, KEY_ESC}, ANSWER_SCREEN_OR_PAPER_ESC},
};
inline constexpr Question Q_SCREEN_OR_PAPER{{"Ruudulle vai Paperille? R/P ",
                                             "På skärmen eller på Papper? S/P "_cp},
                                            SCREEN_OR_PAPER_KEYS};

// ---- Help line (row 25) ----------------------------------------------------
// What a key does, as the help line and the web key bar name it; the
// shorter form is for a line that would not fit otherwise.
inline constexpr TextPair T_DOES_CONTINUE{"Jatka", "Fortsätt"_cp};
inline constexpr TextPair T_DOES_INTERRUPT{"Keskeytä"_cp, "Avbryt"};
inline constexpr TextPair T_DOES_NEXT{"Seuraava", "Nästa"_cp};
inline constexpr TextPair T_DOES_NEXT_PAGE{"Seuraava sivu", "Följande sida"_cp};
inline constexpr TextPair T_DOES_NEXT_PAGE_SHORT{"Seur. sivu", "Följ. sida"_cp};
inline constexpr TextPair T_DOES_PREVIOUS_PAGE{"Edellinen sivu", "Föregående sida"_cp};
inline constexpr TextPair T_DOES_PREVIOUS_PAGE_SHORT{"Edell. sivu", "Föreg. sida"_cp};
inline constexpr TextPair T_DOES_CHECK{"Tarkasta", "Granska"};
inline constexpr TextPair T_DOES_FINISH_CHOOSING{"Valmis", "Färdigt"_cp};
inline constexpr TextPair T_DOES_END_BROWSING{"Lopeta", "Sluta"};
inline constexpr TextPair T_DOES_STOP_DOCUMENT{"Lopeta", "Sluta"};
inline constexpr TextPair T_DOES_BACK_TO_MENU{"Paluu valikkoon", "Tillbaka till menyn"};
inline constexpr TextPair T_DOES_GUIDE_NEXT_PAGE{"Seuraava sivu", "Nästa sida"_cp};
inline constexpr TextPair T_DOES_HIDE_REFERENCE{"Poista näytöstä viitenumero"_cp,
                                                "Avlägsna referensnumret från bildskärmen"_cp};
inline constexpr TextPair T_PDF_NAME_HINT{"Nimi, joka päättyy .pdf, antaa PDF-tiedoston"_cp,
                                          "Ett namn som slutar på .pdf ger en PDF-fil"_cp};

// The keys of the help lines, as the keys of the screens bind them.
inline constexpr HelpKey HK_ENTER{KEY_CR, "Enter", nullptr};
inline constexpr HelpKey HK_ESC{KEY_ESC, "Esc", nullptr};
inline constexpr HelpKey HK_PGDN{EXT_PGDN, "PgDn", nullptr};
inline constexpr HelpKey HK_PGUP{EXT_PGUP, "PgUp", nullptr};
inline constexpr HelpKey HK_F10{EXT_F10, "F10/^D", "F10"};
inline constexpr HelpKey HK_NONE{0, "", nullptr};  // a hint, not a key

// A statement page's entries.
inline constexpr HelpEntry HE_NEXT{HK_ENTER, T_DOES_NEXT};
inline constexpr HelpEntry HE_NEXT_PAGE{HK_PGDN, T_DOES_NEXT_PAGE, T_DOES_NEXT_PAGE_SHORT};
inline constexpr HelpEntry HE_PREVIOUS_PAGE{HK_PGUP, T_DOES_PREVIOUS_PAGE, T_DOES_PREVIOUS_PAGE_SHORT};
inline constexpr HelpEntry HE_CHECK{HK_F10, T_DOES_CHECK};
inline constexpr HelpEntry HE_FINISH_CHOOSING{HK_F10, T_DOES_FINISH_CHOOSING};
inline constexpr HelpEntry HE_END_BROWSING{HK_F10, T_DOES_END_BROWSING};
inline constexpr HelpEntry HE_INTERRUPT{HK_ESC, T_DOES_INTERRUPT};
inline constexpr HelpEntry HE_CONTINUE{HK_ENTER, T_DOES_CONTINUE};
// The guidance viewer's.
inline constexpr HelpEntry HE_BACK_TO_MENU{HK_ESC, T_DOES_BACK_TO_MENU};
inline constexpr HelpEntry HE_GUIDE_NEXT_PAGE{HK_PGDN, T_DOES_GUIDE_NEXT_PAGE};
inline constexpr HelpEntry HE_GUIDE_PREVIOUS_PAGE{HK_PGUP, T_DOES_PREVIOUS_PAGE};

// The progress screen's: practice, the group it takes from, clearing.
inline constexpr HelpKey HK_TAB{KEY_TAB, "Tab", nullptr};
inline constexpr HelpKey HK_DEL{EXT_DEL, "Del", nullptr};
inline constexpr HelpEntry HE_PRACTISE{HK_ENTER, {"Harjoittele", "Öva"_cp}};
inline constexpr HelpEntry HE_NEXT_GROUP{HK_TAB, {"Ryhmä"_cp, "Grupp"}};
inline constexpr HelpEntry HE_CLEAR_RECORD{HK_DEL, {"Tyhjennä historia"_cp, "Rensa historiken"}};

// One name per row of HELP_LINES, in the table's order.
enum HelpLine : int {
    HELP_EMPTY,
    HELP_CONTINUE,
    HELP_INTERRUPT,
    HELP_NEXT_OR_STOP,  // also the only page of practice
    HELP_PRACTICE_FIRST,
    HELP_PRACTICE_MIDDLE,
    HELP_PRACTICE_LAST,
    HELP_EXAM_ONLY,
    HELP_EXAM_FIRST,
    HELP_EXAM_MIDDLE,
    HELP_EXAM_LAST,
    HELP_GUIDANCE_ONLY,
    HELP_GUIDANCE_FIRST,
    HELP_GUIDANCE_MIDDLE,
    HELP_GUIDANCE_LAST,
    HELP_REFERENCE,
    HELP_EXAM_LAST_STATEMENT,
    HELP_CHOOSE_ONLY,
    HELP_CHOOSE_FIRST,
    HELP_CHOOSE_MIDDLE,
    HELP_CHOOSE_LAST,
    HELP_CHOOSE_LAST_STATEMENT,
    HELP_FILE_NAME,
    HELP_BROWSE_LAST_STATEMENT,  // F10 ends browsing without a check
    HELP_PROGRESS,
    HELP_SCREEN_PAGE,            // a document on the screen, between its pages
    HELP_LINE_COUNT
};
// Each line is built from its entries (help_text); the few whose
// long-standing Swedish spacing no rule gives keep it as written, and a
// test holds them to their entries.
inline constexpr HelpLineRow HELP_LINES[] = {
    {},
    {{HE_CONTINUE}, 1},
    {{HE_INTERRUPT}, 1},
    {{HE_NEXT, HE_INTERRUPT}, 2},
    {{HE_NEXT, HE_NEXT_PAGE, HE_INTERRUPT}, 3},
    // A middle page names its page keys briefly, as the examination's must.
    {{HE_NEXT, HE_NEXT_PAGE, HE_PREVIOUS_PAGE, HE_INTERRUPT}, 4, HELP_FORM_SHORT},
    {{HE_NEXT, HE_PREVIOUS_PAGE, HE_INTERRUPT}, 3},
    {{HE_NEXT, HE_CHECK, HE_INTERRUPT}, 3},
    {{HE_NEXT, HE_NEXT_PAGE, HE_CHECK, HE_INTERRUPT}, 4},
    {{HE_NEXT, HE_NEXT_PAGE, HE_PREVIOUS_PAGE, HE_CHECK, HE_INTERRUPT}, 5, HELP_FORM_WIDE,
     {nullptr, "Enter Nästa │PgDn Följ. sida │PgUp Föreg. sida │F10/^D Granska │Esc  Avbryt"_cp}},
    {{HE_NEXT, HE_PREVIOUS_PAGE, HE_CHECK, HE_INTERRUPT}, 4},
    {{HE_BACK_TO_MENU}, 1, HELP_FORM_WIDE, {nullptr, "ESC  Tillbaka till menyn"}},
    {{HE_BACK_TO_MENU, HE_GUIDE_NEXT_PAGE}, 2},
    {{HE_BACK_TO_MENU, HE_GUIDE_NEXT_PAGE, HE_GUIDE_PREVIOUS_PAGE}, 3, HELP_FORM_WIDE,
     {nullptr, "Esc  Tillbaka till menyn │ PgDn  Nästa sida │ PgUp Föregående sida"_cp}},
    {{HE_BACK_TO_MENU, HE_GUIDE_PREVIOUS_PAGE}, 2, HELP_FORM_WIDE,
     {nullptr, "Esc  Tillbaka till menyn │ PgUp Föregående sida"_cp}},
    {{{HK_ENTER, T_DOES_HIDE_REFERENCE}}, 1},
    {{HE_PREVIOUS_PAGE, HE_CHECK, HE_INTERRUPT}, 3},
    {{HE_NEXT, HE_FINISH_CHOOSING, HE_INTERRUPT}, 3},
    {{HE_NEXT, HE_NEXT_PAGE, HE_FINISH_CHOOSING, HE_INTERRUPT}, 4},
    {{HE_NEXT, HE_NEXT_PAGE, HE_PREVIOUS_PAGE, HE_FINISH_CHOOSING, HE_INTERRUPT}, 5, HELP_FORM_WIDE,
     {nullptr, "Enter Nästa │PgDn Följ. sida │PgUp Föreg. sida │F10/^D Färdigt │Esc  Avbryt"_cp}},
    {{HE_NEXT, HE_PREVIOUS_PAGE, HE_FINISH_CHOOSING, HE_INTERRUPT}, 4},
    {{HE_PREVIOUS_PAGE, HE_FINISH_CHOOSING, HE_INTERRUPT}, 3},
    {{{HK_NONE, T_PDF_NAME_HINT}}, 1},
    {{HE_PREVIOUS_PAGE, HE_END_BROWSING, HE_INTERRUPT}, 3},
    {{HE_PRACTISE, HE_NEXT_GROUP, HE_CLEAR_RECORD, HE_BACK_TO_MENU}, 4},
    {{{HK_ENTER, T_DOES_NEXT_PAGE}, {HK_ESC, T_DOES_STOP_DOCUMENT}}, 2},
};
static_assert(std::size(HELP_LINES) == HELP_LINE_COUNT, "one name per help line");

// ---- Data files -------------------------------------------------------------
inline constexpr TextPair T_FILE_WORD{"Tiedosto", "Filen"};
inline constexpr TextPair T_NOT_GENUINE{"ei ole alkuperäinen."_cp, "är inte original."_cp};
// What to do about a damaged or missing data file, by how the program came
// to the machine: installed, unpacked from its zip file, put together by
// the user, or handed over by the user on each start (the web page).
enum DataRemedy : int { REMEDY_REINSTALL, REMEDY_UNPACK, REMEDY_VERIFY, REMEDY_CHOOSE_AGAIN, REMEDY_COUNT };
// Short, to fit a window of the load screen.
inline constexpr TextPair T_DATA_REMEDIES[] = {
    {"Asenna ohjelma uudelleen.", "Installera programmet på nytt."_cp},
    {"Pura zip-tiedosto uudelleen.", "Packa upp zip-filen på nytt."_cp},
    {"Tarkista: ktentti-data verify", "Kontrollera: ktentti-data verify"},
    {"Valitse moduulitiedostot uudelleen.", "Välj modulfilerna på nytt."_cp},
};
static_assert(std::size(T_DATA_REMEDIES) == REMEDY_COUNT, "one text per remedy");
inline constexpr TextPair T_SEARCHED_FOLDERS{"Tiedostoja etsittiin näistä kansioista:"_cp,
                                             "Filerna söktes i dessa mappar:"_cp};
inline constexpr TextPair T_GUIDANCE_MISSING{"Opastustiedosto RAOPAS puuttuu"_cp,
                                             "Handledningsfilen RAGUIDE saknas"_cp};

// ---- Module loading ----------------------------------------------------------
inline constexpr TextPair T_PART_TITLES[2] = {
    {"RADIOAMATÖÖRIMÄÄRÄYKSET"_cp, "AMATÖRRADIOFÖRESKRIFTER"_cp},
    {"RADIOAMATÖÖRILIIKENNE"_cp, "AMATÖRRADIOTRAFIK"_cp},
};
inline constexpr TextPair T_LOAD_INTRO_1{"Tutkinto muodostuu väittämistä, joihin vastaat"_cp,
                                         "Provet är uppbyggt av påståenden, som Du skall svara"_cp};
inline constexpr TextPair T_LOAD_INTRO_2{
    "joko + (väittämä on oikea) tai - (väittämä on virheellinen)."_cp,
    "antingen + (påståendet är riktigt) eller - (påståendet är felaktigt)."_cp};
inline constexpr TextPair T_LOAD_INTRO_3{
    "Väittämät ja oikeina kelpuutettavat vastaukset perustuvat julkaisu"_cp,
    "Påståenden och svar, som godkänns som riktiga, är baserade på publikatione"_cp};
inline constexpr TextPair T_LOAD_INTRO_3_ENDING{"ihin", "rna"};
inline constexpr TextPair T_LOAD_HEADER{"Väiteryhmä         Väitteitä"_cp,
                                        "Påståendegrupp     Påståenden"_cp};
inline constexpr TextPair T_LOAD_TOTAL{"Yhteensä  "_cp, "Sammanlagt"_cp};
inline constexpr TextPair T_FILE_MISSING{"on kateissa", "finns ej"};
// After "Tiedosto 'NAME'" when a data file cannot be had, for each reason
// from OPEN_MISSING on; short enough for a part window of the load screen.
inline constexpr TextPair T_OPEN_FAILURES[] = {
    T_FILE_MISSING,
    {"ei ole luettavissa", "är inte läsbar"_cp},  // denied
    {"on hakemisto", "är en mapp"_cp},
    {"on laite", "är en enhet"_cp},
    {"on nimetty putki", "är en namngiven pipe"_cp},
    {"on pistoke", "är en socket"_cp},
    {"ei avaudu", "kan inte öppnas"_cp},
    {"on liian suuri", "är för stor"_cp},
};
inline constexpr TextPair T_LENGTH_UNKNOWN{"Väittämätiedosto???"_cp, "Påståendefilen???"_cp};
inline constexpr TextPair T_LOAD_INTERRUPTED{"Väittämien luku keskeytetty!"_cp,
                                             "Läsning av påståendena avbruten"_cp};
inline constexpr TextPair T_TOO_MANY_STATEMENTS{"Väitteitä on yli"_cp, "Påståendena är fler än"_cp};
inline constexpr TextPair T_DISCARD_REST{"hylkään loput"_cp, "jag kasserar resten"_cp};
inline constexpr TextPair T_EXPLANATION_DROPPED{"Seloste hylätty!"_cp, "Redogörelsen övergiven"_cp};
inline constexpr TextPair T_MEMORY_SHORT{"Muisti ei riitä teksteille"_cp,
                                         "Minnet räcker inte för texter"_cp};
inline constexpr TextPair T_MEMORY_SHORT_ALL{"Muisti ei riitä kaikille teksteille"_cp,
                                             "Minnet räcker ej för alla texter"_cp};
// By the part each keeps.
inline constexpr ChoiceKey KEEP_WHICH_PART_KEYS[] = {{{'M', 'B'}, 0}, {{'L', 'T'}, 1}};
inline constexpr Question Q_KEEP_WHICH_PART{{"Valitse:\r\nMääräykset vai Liikenne? M/L "_cp,
                                             "Välj mellan\r\nBestämmelserna eller Trafiken? B/T "_cp},
                                            KEEP_WHICH_PART_KEYS};
inline constexpr TextPair T_TOO_MANY_GROUPS{"Yli 15 väiteryhmää, loput hylätty!"_cp,
                                            "Över 15 påståendegrupper, resten kasserade!"_cp};
inline constexpr TextPair T_TEXT_STORE_FULL{"Tekstit eivät mahdu, loput hylätty!"_cp,
                                            "Texterna ryms inte, resten kasserade!"_cp};

// ---- Sessions ------------------------------------------------------------------
inline constexpr TextPair T_PARTS_HEADING{"Moduli koostuu osista"_cp, "Modulen innehåller delarna"_cp};
inline constexpr TextPair T_PARTS_INSTRUCTION{
    "Valitse osat, jotka haluat nyt käydä läpi, antamalla näiden numerot."_cp,
    "Välj de delar, som Du nu vill gå igenom, genom att ange deras nummer."_cp};
inline constexpr TextPair T_PARTS_PROMPT{"Valitut osat", "Utvalda delar"};
inline constexpr TextPair T_PARTS_NUMBERS{"Osien numerot ovat 1 ja 2."_cp, "Delarnas nummer är 1 och 2."_cp};
inline constexpr TextPair T_NOTHING_FOUND{"En löydä haluttuja väittämiä!"_cp,
                                          "Jag saknar önskade påståenden!"_cp};
// The examination in sections needs both parts; the missing one follows.
inline constexpr TextPair T_SECTIONS_PART_MISSING{"Tutkinto tarvitsee molemmat osat, puuttuu:",
                                                  "Examen behöver båda delarna, saknas:"_cp};
inline constexpr TextPair T_GROUP_WORD{"Väiteryhmä"_cp, "Påståendegrupp"_cp};
inline constexpr TextPair T_PAGE_WORD{"sivu", "sida"};
inline constexpr TextPair T_CHOOSE_INTRO{"Merkitse merkillä X kokeeseen haluamasi väittämät"_cp,
                                         "Teckna med X de påståenden Du vill ha i examinationen"_cp};
inline constexpr TextPair T_VERDICT_TRUE{"Väite pitää paikkansa!"_cp, "Påståendet stämmer!"_cp};
inline constexpr TextPair T_VERDICT_FALSE{"Väite on väärä!"_cp, "Det stämmer inte!"_cp};
// Leaving a run that holds answers or marks, and checking one with
// statements left open (the count fills %d).
inline constexpr Question Q_ABANDON_ANSWERS{{"Keskeytänkö? Vastaukset hylätään. K/E "_cp,
                                             "Avbryter jag? Svaren förkastas. J/N "_cp},
                                            YES_NO_KEYS};
inline constexpr Question Q_ABANDON_MARKS{{"Keskeytänkö? Merkinnät hylätään. K/E "_cp,
                                           "Avbryter jag? Markeringarna förkastas. J/N "_cp},
                                          YES_NO_KEYS};
inline constexpr TextPair T_CHECK_UNANSWERED{"%d väittämää vastaamatta. Tarkastanko? K/E "_cp,
                                             "%d påståenden obesvarade. Granskar jag? J/N "_cp};
inline constexpr TextPair T_CHECK_ONE_UNANSWERED{"1 väittämä vastaamatta. Tarkastanko? K/E "_cp,
                                                 "1 påstående obesvarat. Granskar jag? J/N "_cp};
// On the heading of a page of the examination in sections: answered of all.
inline constexpr TextPair T_ANSWERED_OF{"vastattu %d/%d", "besvarade %d/%d"};
// Above the explanation after a wrong sign in practice; the sign fills %c.
inline constexpr TextPair T_WRONG_SIGN{"Väärin, oikea vastaus on %c"_cp, "Fel, rätt svar är %c"_cp};
inline constexpr TextPair T_REFERENCE_HEADING{"Väittämän viitenumero on"_cp,
                                              "Påståendets referensnummer är"_cp};
inline constexpr const char* T_REFERENCE_VERSION_WORD = "versio";

// ---- The candidate's record ------------------------------------------------------------
// One row each. A format: the name the unreadable record now has fills %s.
inline constexpr TextPair T_RECORD_SET_ASIDE{
    "Historia oli lukukelvoton: se on nyt nimellä %s; uusi alkaa."_cp,
    "Historiken var oläslig: den heter nu %s; en ny börjar."_cp};
inline constexpr TextPair T_RECORD_NOT_SET_ASIDE{
    "Historiaa ei voitu lukea eikä siirtää; vastauksia ei nyt tallenneta."_cp,
    "Historiken gick inte att läsa eller flytta; svaren sparas inte nu."_cp};

// The progress screen and the practice it chooses.
inline constexpr TextPair T_PROGRESS_HEADING{"EDISTYMINEN", "FRAMSTEG"};
inline constexpr TextPair T_PROGRESS_COLUMNS{"Nähty   Oikein viim.  Kerrattavana"_cp,
                                             "Sedda    Rätt senast  Att repetera"_cp};
// Formats: the chance in per cent; then the statements seen and unseen.
inline constexpr TextPair T_PASS_CHANCE{"Mahdollisuus läpäistä tutkinto nyt: noin %d %%"_cp,
                                        "Chansen att bli godkänd i examen nu: cirka %d %%"_cp};
inline constexpr TextPair T_PASS_BASIS{
    "Arvio perustuu %d nähdyn väittämän vastauksiin; %d näkemätöntä on arvauksia."_cp,
    "Uppskattningen bygger på svaren på %d sedda påståenden; %d osedda är gissningar."_cp};
inline constexpr TextPair T_PASS_NEEDS_BOTH{"Arvio tarvitsee molemmat osat."_cp,
                                            "Uppskattningen behöver båda delarna."_cp};
inline constexpr TextPair T_LAST_EXAMS{"Viimeiset tutkinnot (60 väittämää)"_cp,
                                       "Senaste examina (60 påståenden)"_cp};
inline constexpr TextPair T_NO_EXAMS{"Ei vielä yhtään."_cp, "Ännu ingen."_cp};
inline constexpr TextPair T_PRACTICE_FROM{"Harjoitellaan:", "Att öva:"_cp};
inline constexpr TextPair T_PRACTICE_ALL_GROUPS{"kaikki ryhmät"_cp, "alla grupper"_cp};
inline constexpr TextPair T_RECORD_PLACE{"Historia:", "Historiken:"};
inline constexpr TextPair T_RECORD_OFF{"Historiaa ei tallenneta (KTENTTI_RECORD=off)."_cp,
                                       "Historiken sparas inte (KTENTTI_RECORD=off)."_cp};
inline constexpr TextPair T_RECORD_NOWHERE{"Historiaa ei tallenneta: sille ei ole kansiota."_cp,
                                           "Historiken sparas inte: den har ingen mapp."_cp};
inline constexpr TextPair T_RECORD_NOT_SAVED{"Historian tallennus epäonnistui."_cp,
                                             "Historiken kunde inte sparas."_cp};
inline constexpr Question Q_CLEAR_RECORD{{"Tyhjennänkö koko historian? K/E "_cp,
                                          "Rensa hela historiken? J/N "_cp},
                                         YES_NO_KEYS};
inline constexpr TextPair T_FIRST_TRY_RIGHT{"Oikein ensimmäisellä yrityksellä:"_cp,
                                            "Rätt vid första försöket:"_cp};

// ---- Results ----------------------------------------------------------------------
inline constexpr TextPair GRADE_WORDS[7] = {
    {"heikko", "svagt"},
    {"lisää opiskelua vaativa"_cp, "mera studier fordras"},
    {"oikeansuuntainen", "Du är på rätt väg"_cp},
    {"lähes tyydyttävä"_cp, "nästan nöjesaktigt"_cp},
    {"tyydyttävä"_cp, "nöjaktigt"_cp},
    {"hyvä"_cp, "bra"},
    {"erinomainen", "utmärkt"_cp},
};
inline constexpr TextPair T_RESULTS_HEADING{"Tuloksesi on kohta kohdalta"_cp,
                                            "Ditt resultat är punkt efter punkt"_cp};
inline constexpr TextPair T_RESULT_ANSWERED{"Vastasit", "Du svarade"};
inline constexpr TextPair T_RESULT_CORRECT{"oikein", "rätt av"_cp};
inline constexpr TextPair T_RESULT_OF{":sta", ""};
inline constexpr TextPair T_RESULT_YOU_GET{"Saat", "Du får"_cp};
inline constexpr TextPair T_RESULT_PENALTY{"sakkopistettä hätäliikenteen vastauksistasi"_cp,
                                           "minuspoänger för dina nödtrafikens svar"_cp};
inline constexpr TextPair T_RESULT_OVERALL{"Kokonaisarvio on", "Totalvärdering är"_cp};
inline constexpr TextPair T_RESULT_ITEM{"Kohta", "Punkt"};
// The examination in sections: a line per section, the total and the verdict.
inline constexpr TextPair T_SECTIONS_HEADING{"Tuloksesi osa osalta", "Ditt resultat del för del"_cp};
inline constexpr TextPair T_SECTION_NAMES[3] = {  // by ExamSection
    {"Hätäliikenne ja turvallisuus"_cp, "Nödtrafik och säkerhet"_cp},
    {"Lait ja määräykset"_cp, "Lagar och föreskrifter"_cp},
    {"Radioamatööriliikenne"_cp, "Amatörradiotrafik"_cp},
};
inline constexpr TextPair T_SECTION_CORRECT{"oikein", "rätt"_cp};
inline constexpr TextPair T_SECTION_ERRORS{"virheitä"_cp, "fel"};
inline constexpr TextPair T_SECTION_ALLOWED{"sallitaan", "tillåtet"_cp};
// Under a section that the module could not fill: what it gave of the size.
inline constexpr TextPair T_SECTION_SHORT{"Modulin väittämät eivät riittäneet:"_cp,
                                          "Modulens påståenden räckte inte till:"_cp};
inline constexpr TextPair T_SECTIONS_TOTAL{"Yhteensä"_cp, "Sammanlagt"};
inline constexpr TextPair T_SECTIONS_NEEDED{"vaaditaan", "krävs"_cp};
inline constexpr TextPair T_UNANSWERED_IS_ERROR{"Vastaamatta jätetty väittämä on virhe."_cp,
                                                "Ett obesvarat påstående är ett fel."_cp};
inline constexpr TextPair T_VERDICT_PASSED{"HYVÄKSYTTY"_cp, "GODKÄND"_cp};
inline constexpr TextPair T_VERDICT_FAILED{"HYLÄTTY"_cp, "UNDERKÄND"_cp};
inline constexpr TextPair T_FAILED_ON_TOTAL{"alle 45 oikein", "färre än 45 rätt"_cp};
inline constexpr TextPair T_FAILED_ON_SAFETY{"yli neljä virhettä hätäliikenne- ja turvallisuusosassa"_cp,
                                             "fler än fyra fel i delen om nödtrafik och säkerhet"_cp};
inline constexpr Question Q_REVIEW{{"Näytänkö väittämät, joihin et antanut oikeaa vastausta? K/E "_cp,
                                    "Skall jag visa påståendena, som Du svarade fel? J/N "_cp},
                                   YES_NO_KEYS};

// ---- Paper examination: destination and page length ------------------------------
// Ctrl-V is a file of the code page's own bytes, Ctrl-W a file for WORD.
enum OutputAnswer : int8_t { CHOSE_PRINTER, CHOSE_FILE, CHOSE_FILE_CTRL_V, CHOSE_WORD, CHOSE_ESC };
inline constexpr ChoiceKey OUTPUT_KEYS[] = {
    {{'K', 'S'}, CHOSE_PRINTER},
    {{'T', 'F'}, CHOSE_FILE},
    {{KEY_CTRL_V, KEY_CTRL_V}, CHOSE_FILE_CTRL_V},
    {{KEY_CTRL_W, KEY_CTRL_W}, CHOSE_WORD},
    {{KEY_ESC, KEY_ESC}, CHOSE_ESC},
};
inline constexpr Question Q_OUTPUT{{"Kirjoittimelle vai Tiedostoksi? K/T ",
                                    "På Skrivaren eller till Fil? S/F "_cp},
                                   OUTPUT_KEYS};
inline constexpr Question Q_CONTINUE_WORD{{"Muotoilenko edelleen WORDIA varten? K/E "_cp,
                                           "Skall jag forvarande editera för WORD? J/N "_cp},
                                          YES_NO_KEYS};
inline constexpr TextPair T_WORD_NOTICE{"Muotoilen WORDia varten", "Jag editerar för WORD"_cp};
inline constexpr TextPair T_NAME_REQUEST{"Nimeä tiedosto"_cp, "Ge filnamn för texten"_cp};
inline constexpr TextPair T_NAME_DOC_WORDS[2] = {{"koe", "exam"}, {"kaavain", "schablon"}};
inline constexpr TextPair T_NAME_SUFFIX{"tekstille", "texten"};
inline constexpr TextPair T_FILE_EXISTS{"Tiedosto löytyy ennestään."_cp, "Filen finns redan."};
inline constexpr Question Q_OVERWRITE{{"Kirjoitanko päälle? K/E "_cp, "Skall jag skriva över? J/N "_cp},
                                      YES_NO_KEYS};
inline constexpr TextPair T_LINES_PER_PAGE{"Rivien enimmäismäärä sivulla:"_cp,
                                           "Maximalt antal rader per sida:"};
inline constexpr TextPair T_LINES_ALLOWED{"Sallitut rivimäärät/sivu ovat"_cp,
                                          "Tillåtna antal rader/sida är"_cp};
inline constexpr TextPair T_SHORT_PAGES{"Sivut jäävät lyhyiksi ja niiden määrä kasvaa"_cp,
                                        "Sidorna blir korta och deras antal växer"_cp};
inline constexpr Question Q_CONFIRM_SHORT{{"Näinkö haluat? K/E "_cp, "Är det såsom du vill? J/N "_cp},
                                          YES_NO_KEYS};
inline constexpr TextPair T_WRITE_FAILED{"Kirjoitus epäonnistui, tiedosto poistettu:"_cp,
                                         "Skrivningen misslyckades, filen borttagen:"_cp};
// The same failure on a printer or device, where nothing is removed.
inline constexpr TextPair T_DEVICE_WRITE_FAILED{"Kirjoitus epäonnistui:"_cp, "Skrivningen misslyckades:"};
// The same failure when an existing file was to be replaced: it stays.
inline constexpr TextPair T_WRITE_FAILED_OLD_KEPT{"Kirjoitus epäonnistui, vanha tiedosto säilyi:"_cp,
                                                  "Skrivningen misslyckades, den gamla filen finns kvar:"_cp};
inline constexpr TextPair T_CANNOT_WRITE{"Ei voi kirjoittaa:", "Kan inte skriva:"};
// Why a destination failed, after its name.
inline constexpr TextPair T_REASON_NO_FOLDER{"kansiota ei ole", "mappen finns inte"};
inline constexpr TextPair T_REASON_NO_PERMISSION{"ei kirjoitusoikeutta", "skrivrätt saknas"_cp};
inline constexpr TextPair T_REASON_IS_FOLDER{"nimi on kansio", "namnet är en mapp"_cp};
inline constexpr TextPair T_REASON_DISK_FULL{"levy on täynnä"_cp, "disken är full"_cp};
inline constexpr TextPair T_REASON_NO_PRINT_COMMAND{"tulostuskomentoa lp ei löydy"_cp,
                                                    "utskriftskommandot lp finns inte"};
inline constexpr TextPair T_REASON_NOT_A_FILE{"ei ole tavallinen tiedosto eikä laite"_cp,
                                              "varken en vanlig fil eller en enhet"};
inline constexpr TextPair T_REASON_PRINTER{"tulostuskomento epäonnistui"_cp,
                                           "utskriftskommandot misslyckades"};
inline constexpr TextPair T_REASON_PRINTER_TIMEOUT{"kirjoitin ei vastannut ajoissa",
                                                   "skrivaren svarade inte i tid"};
inline constexpr TextPair T_REASON_PRINTER_ESCAPE{"keskeytetty", "avbrutet"};
inline constexpr TextPair T_REASON_OWN_TERMINAL{"ohjelman oma pääte"_cp, "programmets egen terminal"};
inline constexpr TextPair T_REASON_DEVICE_TIMEOUT{"laite ei ottanut tekstiä vastaan ajoissa"_cp,
                                                  "enheten tog inte emot texten i tid"};
inline constexpr TextPair T_REASON_READ_ONLY_DISK{"levylle ei voi kirjoittaa"_cp, "disken är skrivskyddad"_cp};
inline constexpr TextPair T_REASON_IO{"laitteen luku- tai kirjoitusvirhe", "läs- eller skrivfel i enheten"_cp};
inline constexpr TextPair T_REASON_SYSTEM_DEVICE{"järjestelmän oma laite, jolle ei kirjoiteta"_cp,
                                                  "systemets egen enhet, som inte skrivs till"_cp};
inline constexpr TextPair T_REASON_NO_DEVICE{"laitetta ei ole", "enheten finns inte"};
inline constexpr TextPair T_REASON_VANISHED{"tiedosto katosi kesken kirjoituksen",
                                            "filen försvann mitt i skrivningen"_cp};
inline constexpr TextPair T_REASON_TOO_LARGE{"tiedosto kasvaisi liian suureksi", "filen skulle bli för stor"_cp};
inline constexpr TextPair T_REASON_NO_COPY_BESIDE{"kansioon ei voi kirjoittaa, vanha tiedosto säilyy"_cp,
                                                  "kan inte skriva i mappen, den gamla filen bevaras"};
// The printer chosen by its key, named where a file name would stand.
inline constexpr TextPair T_THE_PRINTER{"kirjoitin", "skrivaren"};
inline constexpr TextPair T_HANDING_TO_PRINTER{"Annan tekstin kirjoittimelle, Esc keskeyttää"_cp,
                                               "Jag ger texten åt skrivaren, Esc avbryter"_cp};
inline constexpr TextPair T_PDF_PLAIN_LAYOUT{"PDF-tiedosto tehdään tavallisella asettelulla"_cp,
                                             "PDF-filen får den vanliga layouten"_cp};
inline constexpr TextPair T_RELOAD_INTERRUPTED{
    "Väittämien luku keskeytettiin, paperikoetta ei kirjoiteta loppuun"_cp,
    "Inläsningen avbröts, pappersprovet skrivs inte färdigt"_cp};
// "... (first difference: traffic, group 3), ...": the part and the group
// of the first group the two languages do not hold alike.
inline constexpr TextPair T_LANGUAGES_DIFFER{
    "Suomen- ja ruotsinkieliset tiedostot eivät sisällä samoja väittämiä (ensimmäinen ero:"_cp,
    "De finska och svenska filerna innehåller inte samma påståenden (första skillnaden:"_cp};
inline constexpr TextPair T_PART_WORDS[2] = {{"määräykset,"_cp, "föreskrifterna,"_cp},
                                             {"liikenne,", "trafiken,"}};
inline constexpr TextPair T_DIFFERING_GROUP_WORD{"ryhmä"_cp, "grupp"};
inline constexpr TextPair T_LANGUAGES_DIFFER_ENDING{"), paperikoetta ei kirjoiteta",
                                                    "), pappersprovet skrivs inte"};
inline constexpr TextPair T_MODULE_CHANGED{
    "Väittämätiedostot muuttuivat, paperikoetta ei kirjoiteta"_cp,
    "Påståendefilerna har ändrats, pappersprovet skrivs inte"_cp};
// Printing could not start; the text waits in a file, named after this.
inline constexpr TextPair T_PRINT_NOT_STARTED{"Tulostus ei käynnistynyt, teksti on tiedostossa"_cp,
                                              "Utskriften kom inte igång, texten finns i filen"_cp};
// The print program has not ended within the time limit (it may be asking
// its user something): it goes on, and its text stays, named after this.
inline constexpr TextPair T_PRINT_SLOW_KEPT{"Tulostus ei valmistunut ajoissa, teksti on tiedostossa"_cp,
                                            "Utskriften blev inte klar i tid, texten finns i filen"_cp};
// The print program ended with a failure; its text stays, named after this.
inline constexpr TextPair T_PRINT_FAILED_KEPT{"Tulostus epäonnistui, teksti on tiedostossa"_cp,
                                              "Utskriften misslyckades, texten finns i filen"_cp};

// ---- Paper examination: documents --------------------------------------------------
inline constexpr TextPair T_DOC_TITLE{"Radioamatööritutkinto"_cp, "Radioamatörexam"_cp};
inline constexpr TextPair T_DOC_PAGE_WORD{"sivu", "sida"};
inline constexpr TextPair T_DOC_MODULE{"K-moduli", "K-modul"};
inline constexpr TextPair T_DOC_NAME_LABEL{"Suku- ja etunimet", "Släkt- och förnamn"_cp};
inline constexpr TextPair T_DOC_PLACE_LABEL{"Tutkintopaikkakunta", "Examenort"};
inline constexpr TextPair T_DOC_GROUP_WORD{"Väiteryhmä"_cp, "Påståendegrupp"_cp};
inline constexpr TextPair T_DOC_PENALTY_NOTE_1{"Tässä ryhmässä virheellinen vastaus antaa miinuspisteen"_cp,
                                               "Ett felaktigt svar ger i denna grupp en minuspoäng"_cp};
inline constexpr TextPair T_DOC_PENALTY_NOTE_2{"ja tyhjä antaa 0 pistettä."_cp,
                                               "och tommt ger ingen poäng."_cp};
// The closing line of the examination in sections.
inline constexpr TextPair T_DOC_SECTIONS_RULE{
    "Hyväksytty: vähintään 45 oikein ja hätäliikenneosassa enintään 4 virhettä"_cp,
    "Godkänd: minst 45 rätt och högst 4 fel i nödtrafikdelen"_cp};
inline constexpr TextPair T_WRITING{"Kirjoitan", "Jag skriver"};
inline constexpr TextPair T_WRITING_DOC[2] = {{"koeväittämät"_cp, "tentamens påståenden"_cp},
                                              {"kaavaimen", "schablon"}};
inline constexpr TextPair T_WRITING_TO_FILE{"tiedostoon", "i fil"};
inline constexpr TextPair T_WRITING_TO_PORT{"portille", "på porten"_cp};
inline constexpr TextPair T_WRITING_TO_PRINTER{"paperille", "på papper"_cp};
inline constexpr TextPair T_WRITING_TO_SCREEN{"näyttöruutuun"_cp, "på bildskärmen"_cp};
inline constexpr TextPair T_WRITTEN_DOC[2] = {{"Koeväittämät"_cp, "Tentamens påståenden"_cp},
                                              {"Kaavain", "Schablonen"}};
// The verb agrees with the document: the statements are many, the template one.
inline constexpr TextPair T_NOW_IN_FILE[2] = {{"ovat nyt tiedostossa", "är nu i fil"_cp},
                                              {"on nyt tiedostossa", "är nu i fil"_cp}};
inline constexpr TextPair T_NOW_ON_DEVICE[2] = {{"ovat nyt laitteella", "finns nu på enheten"_cp},
                                                {"on nyt laitteella", "finns nu på enheten"_cp}};
inline constexpr Question Q_TEMPLATE{{"Haluatko oikeiden vastausten kaavaimen? K/E ",
                                     "Vill Du ha schablon för de rätta svaren? J/N "_cp},
                                    YES_NO_KEYS};
inline constexpr Question Q_OTHER_LANGUAGE{{"Haluatko väittämät myös ruotsiksi? K/E "_cp,
                                            "Vill Du ha påståendena även på finska? J/N "_cp},
                                           YES_NO_KEYS};

}  // namespace kt
