// A print program for the Windows tests that takes its time, as one does
// that asks its user first (a Save dialog): it waits, then writes FILE.done
// beside the file it was given, so that a test can see it ended by itself.
//     slow_print.exe FILE
#include <windows.h>

#include <fstream>
#include <string>

int main(int argc, char** argv) {
    constexpr DWORD PRINTING_MS = 3000;
    if (argc != 2) return 2;
    Sleep(PRINTING_MS);
    std::ofstream(std::string(argv[1]) + ".done") << "printed\n";
    return 0;
}
