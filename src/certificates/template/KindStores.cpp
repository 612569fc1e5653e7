/*
 * Each store maker captures its own settings and returns a function that runs later with a
 * KindSpec, so a store takes the kind's code, fields and list as they stand when it is made. The
 * two settings functions instead write straight into the KindSpec at once. A kind's own departures
 * from those settings must therefore come after the call.
 */
#include "KindStores.h"

namespace qel::cert {

StoreFactory bufferedStore() {
    return [](const KindSpec& k) { return std::make_unique<BufferedStore>(k.sw, k.fields, k.earlierLayouts); };
}

StoreFactory fieldStore(KeyRule key) {
    return [key](const KindSpec& k) { return std::make_unique<FieldStore>(FieldStoreSpec{k.sw, k.fields, key, k.list}); };
}

void directScreen(KindSpec& s) {
    s.fixedBorder = true;
    s.printsOnDefaultPrinter = true;
    s.phrases.tellsFull = false;
    s.phrases.rowAtEveryEdit = true;
    s.patientIndex.findsListRow = true;
}

void directStorage(KindSpec& s, const char* listDate, KeyRule key) {
    directScreen(s);
    s.store = fieldStore(key);
    ListPart list;
    list.columns = {listDate, "tt10", "tt1"};
    list.spareAll = list.sparePerson = 50;
    // Replaces the whole list description, so parts set before this call are lost.
    s.list = {{list}};
    s.captionMarks = false;
    s.messages.saveFailure = KindMessages::SaveFailure::Description;
    s.chartDiseases.onNewNumber = false;
}

StoreFactory rowSetStore(RowSetSpec spec) {
    return [spec](const KindSpec& k) {
        // Each call fills a fresh copy, since the captured layout is const inside the lambda.
        RowSetSpec s = spec;
        s.sw = k.sw;
        s.header = k.fields;
        s.list = k.list;
        return std::make_unique<RowSetStore>(std::move(s));
    };
}

StoreFactory perControlStore(PerControlSpec spec) {
    return [spec](const KindSpec& k) {
        PerControlSpec s = spec;
        s.sw = k.sw;
        s.list = k.list;
        return std::make_unique<PerControlStore>(std::move(s));
    };
}

}  // namespace qel::cert
