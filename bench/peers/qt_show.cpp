// The Qt side of the peer comparison (bench/peers/compare.sh): the form uic made from
// form.ui, set up and shown on the offscreen platform until its first paint is done.
#include "ui_form.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    Ui::Form form;
    form.setupUi(&window);
    window.show();
    // The show's layout, exposure and paint are events: they are all handled before the end.
    QApplication::processEvents();
    QApplication::processEvents();
    return 0;
}
