// The FLTK side of the peer comparison (bench/peers/compare.sh): the window fluid made from
// form.fl, made and shown on the X display until it is drawn.
#include "form.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

int main() {
    Fl_Double_Window* window = make_window();
    window->show();
    // Mapping and the first draw come back as events: they are handled, then drawn.
    Fl::check();
    Fl::flush();
    return 0;
}
