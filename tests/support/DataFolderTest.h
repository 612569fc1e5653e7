#pragma once
// A data folder of its own for each test: a temporary directory made the data folder, the globals of the
// settings emptied, and the message boxes answered by a script.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include <map>

#include "DemoFolder.h"
#include "platform/widgets/Messages.h"

namespace qel::testing {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString root() const { return dir_.path(); }
    // The settings database with the demo clinic's values (changed by `overrides`), loaded.
    void makeSetup(const std::map<int, QString>& overrides = {});
    // An empty database of a setup code (yearly and monthly ones for `month`).
    void makeDatabase(int code, const QDate& month = {});
    // The settings (with their fee database) and an empty certificate database; the messages so far forgotten.
    void makeCertificateFolder();

    QTemporaryDir dir_;
    ui::ScriptedMessages messages;
};

// Empties Setup_Value and the path globals.
void resetSetupGlobals();

}  // namespace qel::testing
