#pragma once

#include "FakeDesktop.h"

#include "gui/MainUnit.h"

#include <QtTest>

#include <memory>

// A shown main window, with the desktop faked, for each test function.
class MainFormFixture {
public:
    bool Start()
    {
        desktop = std::make_unique<FakeDesktop>();
        form = std::make_unique<tintara::TMainForm>();
        tintara::MainForm = form.get();
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }

    void Stop()
    {
        tintara::MainForm = nullptr;
        form.reset();
        desktop.reset();
    }

    std::unique_ptr<FakeDesktop> desktop;
    std::unique_ptr<tintara::TMainForm> form;
};
