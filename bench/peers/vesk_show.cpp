// The Vesk side of the peer comparison (bench/peers/compare.sh): loads the stored window
// WINDOW of FILE, shows it on an 800 x 600 headless screen until everything it asked for is
// painted, and ends, as the Qt and FLTK programs beside it do with their forms.
//
//   peer_vesk_show FILE WINDOW
#include "bench/library_screen.hpp"
#include "controls/object_table.hpp"
#include "storage/storage.hpp"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: peer_vesk_show FILE WINDOW\n");
        return 2;
    }
    LibraryScreen screen(800, 600);
    VSK_STORAGE_READ_ONLY storage(argv[1]);
    auto* window = new UIW_WINDOW(argv[2], &storage, nullptr, VSK_LibraryObjectTable());
    if (storage.error || (window->state & ST_READ_ERROR)) {
        std::fprintf(stderr, "peer_vesk_show: %s: %s cannot be read\n", argv[1], argv[2]);
        delete window;
        return 1;
    }
    screen.manager->AddObject(window);
    screen.Pump();
    return 0;
}
