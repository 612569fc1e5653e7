#pragma once
// A large data folder for the benchmarks: many patients, certificates of ten years, ten yearly visit databases,
// 120 monthly chart databases and the master data (diseases, fees, postal codes, unions). Made once in a folder of
// its own and reused.
#include <QString>

namespace qel::bench {

struct LargeFolderSize {
    int patients = 20000;
    int certificates = 100000;
    int years = 10;
    int visitsPerYear = 30000;
    int chartRowsPerMonth = 2500;
    int diseases = 50000;
    int fees = 20000;
    int postalCodes = 10000;
    int unions = 2000;
    QString folder = QStringLiteral("qel-bench-large-4");  // below the temporary folder
};

// Makes the folder (when it is not made yet, or was made for another size) and makes it the data folder; loads the
// settings.
void openLargeFolder(const LargeFolderSize& size = {});

// The chart number of the patient with the most data (visits every month).
QString busyPatient();

}  // namespace qel::bench
