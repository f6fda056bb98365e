#pragma once

#include "VirtualDisplay.h"

#include "TempFolder.h"

#include <QProcess>

#include <gtest/gtest.h>

// The real designer, copied into a folder of its own with a project and a
// configuration that reopens it, on a virtual display.
class InstalledDesigner : public ::testing::Test {
protected:
    InstalledDesigner();
    ~InstalledDesigner() override;

    // `environment` is added to the designer's, which keeps to 127.0.0.1.
    void start(const QProcessEnvironment &environment = {});

    TempFolder install;
    QString root;
    VirtualDisplay display;
    QProcess designer;
};
