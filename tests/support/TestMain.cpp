#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    // Tests never need a screen; the build also lists them without one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever the designer sweeps or serves on stays on this machine.
    qputenv("VARNEX_STUDIO_ADDRESSES", "127.0.0.1");
    // What the programs keep in the temporary folder (the designer's kit
    // folder, its instance lock) stays apart from other runs and goes with this one.
    QTemporaryDir temporary;
    if (temporary.isValid())
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
