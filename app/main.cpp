#include "app/QuarryApp.h"

#include <QApplication>

// Command-line arguments other than Qt's own are ignored; the exit code is always 0.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    quarry::QuarryApp quarry;
    if (quarry.start()) {
        quarry.run();
    }
    return quarry.shutdown();
}
