// The maximum module, generated: every limit of the module data reached at
// once, with texts shaped like the real ones (joined lines, hyphens at line
// ends, explanations of three lines, titled groups).
#include "max_module.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "datafile/datafile.h"

namespace kt::bench {

namespace {

const char* const TITLES[2][MAX_MODULE_GROUPS] = {
    {"Luvat ja pätevyys", "Kutsutunnukset", "Taajuusalueet ja luokat", "Lähetysteho",
     "Lähetelajit", "Asemapäiväkirja", "Tunnistaminen ja kutsut", "Häiriöt ja niiden poisto",
     "Valvonta ja tarkastukset", "Kansainväliset määräykset", "Hätäliikenne",
     "Toistinasemat ja majakat", "Satelliittiliikenne", "Kilpailut ja erikoisasemat",
     "Seuraamukset"},
    {"Q-lyhenteet", "Kirjainluettelo", "Yhteyden kulku", "RST-raportit", "Sähkötysliikenne",
     "Puheliikenne", "Datalähetteet", "Kuittaukset ja QSL-kortit", "Aikamerkit ja UTC",
     "Toistinliikenne", "Hätä- ja kiireliikenne", "DX-liikenne ja pile-up",
     "Verkot ja vuorovälit", "Kilpailuliikenne", "Hyvä liikennetapa"},
};

const char* const IDENTIFICATION[2] = {"K-MÄÄRÄYKSET MAX\"bench 1", "K-LIIKENNE MAX\"bench 1"};

// A line ending in a hyphen and the word that continues it: the first two
// lose the hyphen when joined, the other three keep it.
struct HyphenPair {
    const char* end;
    const char* start;
};
constexpr HyphenPair HYPHENS[] = {
    {"radio-", "amatööriaseman"}, {"pää-", "töksen"}, {"kauko-", "ohjauksen"},
    {"CW-", "lähetyksen"},        {"linja-", "antennin"},
};

void add_header(std::string& s, int group, int number, char marker) {
    char h[32];  // room for any int, so that no compiler sees a cut
    std::snprintf(h, sizeof h, "%02d%03d %c ", group, number, marker);
    s += h;
}

// The words of the longer texts: a long module repeats them, so that each
// statement and explanation fills the lines a page has for it.
constexpr const char* MORE_STATEMENT =
    "Luokan ehdot koskevat myös kaukokäyttöä, toistinasemia ja majakoita sekä "
    "kaikkia lähetelajeja, joita asemalla käytetään kilpailuissa.\r\n";
constexpr const char* MORE_EXPLANATION =
    "Rajat ovat huipputehoja lähettimen antoliittimessä ilman antennivahvistusta.\r\n";
constexpr int MORE_STATEMENT_LINES = 1;    // in a long module
constexpr int MORE_EXPLANATION_LINES = 1;  // in a long module

void add_statement(std::string& s, int part, int group, int number, ModuleShape shape) {
    const HyphenPair& hy = HYPHENS[(number + group) % 5];
    // A mix of right and wrong statements that is not a plain alternation.
    char marker = ((number * 7 + group * 3 + part) % 5) < 3 ? '+' : '-';
    char line[256];
    bool longest = shape == LONGEST_TEXTS;
    add_header(s, group, number, marker);
    // The hyphen falls inside the first text line, where the joining rule
    // has its say; the second source line then fills the text lines.
    std::snprintf(line, sizeof line, "Väittämä %d.%d: %s %s\r\n", group, number,
                  part == 0 ? "luvan mukaisen" : "liikennöivän", hy.end);
    s += line;
    std::snprintf(line, sizeof line,
                  "%s teho saa olla enintään %d W taajuudella %d kHz, kun luokan %d "
                  "ehdot täyttyvät.\r\n",
                  hy.start, number * 10, 7000 + number * 3, group);
    s += line;
    for (int i = 0; longest && i < MORE_STATEMENT_LINES; ++i) s += MORE_STATEMENT;
    add_header(s, group, number, '!');
    std::snprintf(line, sizeof line,
                  "Selitys %d.%d: määräysten mukaan lähetysteho mitataan syöttö-\r\n", group,
                  number);
    s += line;
    s += "johdosta, ja suurin sallittu teho riippuu luokasta sekä taa-\r\n";
    std::snprintf(line, sizeof line, "juusalueesta; katso lupaehdot, kohta %d ja liite %d.\r\n",
                  number, group);
    s += line;
    for (int i = 0; longest && i < MORE_EXPLANATION_LINES; ++i) s += MORE_EXPLANATION;
}

}  // namespace

std::string max_module_source(int part, ModuleShape shape) {
    std::string s = IDENTIFICATION[part];
    s += "\r\n";
    for (int g = 1; g <= MAX_MODULE_GROUPS; ++g) {
        add_header(s, g, 0, '*');
        s += TITLES[part][g - 1];
        s += "\r\n";
        for (int n = 1; n <= MAX_MODULE_PER_GROUP; ++n) add_statement(s, part, g, n, shape);
    }
    return s;
}

std::string tiny_module_source(int part) {
    std::string s = part == 0 ? "K-TINY-M\r\n" : "K-TINY-L\r\n";
    add_header(s, 1, 1, '+');
    s += "Yksi väittämä.\r\n";
    return s;
}

std::string make_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kt-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return "";
    return pattern;
}

void remove_folder(const std::string& folder) {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
}

long write_module(const std::string& folder, ModuleShape shape) {
    static const char* const NAMES[2] = {"RAMAAR", "RALIIK"};
    long total = 0;
    for (int part = 0; part < 2; ++part) {
        std::string image;
        PackError error;
        std::string source =
            shape == ONE_STATEMENT ? tiny_module_source(part) : max_module_source(part, shape);
        if (!pack_data(source, image, error)) {
            std::fprintf(stderr, "pack_data %s: %ld:%ld: %s\n", NAMES[part], error.line,
                         error.column, error.reason.c_str());
            return -1;
        }
        std::string path = folder + "/" + NAMES[part];
        std::error_code ec;
        std::filesystem::remove(path, ec);  // read-only after a good read
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(image.data(), static_cast<std::streamsize>(image.size()));
        if (!out) return -1;
        total += static_cast<long>(image.size());
    }
    return total;
}

}  // namespace kt::bench
