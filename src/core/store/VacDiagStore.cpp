// The vaccination certificate's writer: one `Diagnose` record filled by field name, without the buffer.
#include "core/store/RecordStore.h"
#include "core/text/ByteText.h"
#include "platform/db/Database.h"

namespace qel {

int Save_Vac_Diag_I(const QString& chartNo, const QString& key, const QString& dbPath, const QString& t36,
                    const QString& t37, const QString& t38, const QString& t2, const QString& t39, const QString& t1,
                    const QString& t40, const QString& t11, const QString& t12, const QString& t41,
                    const QString& ppd) {
    const struct {
        const char16_t* field;
        QString value;
    } fields[] = {
        {u"Key", key},          {u"Yy", key.left(4)},     {u"No", key.mid(4, 4)}, {u"Sw", key.right(2)},
        {u"tt1", t1},           {u"tt2", t2},             {u"tt10", chartNo},     {u"tt11", t11},
        {u"tt12", t12},         {u"tt36", t36},           {u"tt37", t37},         {u"tt38", t38},
        {u"tt31", ppd},         {u"tt41", t41},           {u"tt39", t39},         {u"tt40", t40},
    };

    db::Database database;
    db::DbError e;
    database = db::Database::open(dbPath, db::OpenMode::ReadWrite, e);
    std::unique_ptr<db::TableRecordset> rs;
    if (!e) rs = db::TableRecordset::open(database, QStringLiteral("Diagnose"), e);
    if (!e) e = rs->setIndex(QStringLiteral("Key"));
    if (!e) e = database.beginTransaction();
    if (!e) e = rs->seek({key});
    if (!e) {
        if (rs->noMatch())
            rs->addNew();
        else
            e = rs->edit();
    }
    for (const auto& f : fields) {
        if (e) break;
        QString v = Null_To_Space_T(f.value);
        if (QStringView(f.field) == u"tt31") v = Byte_Left_T(v, 80);
        e = rs->setValue(QString::fromUtf16(f.field), v);
    }
    if (!e) e = rs->update();
    if (!e) e = database.commit();
    if (e) {
        database.rollback();
        showStoreError(e);
    }
    return e.number;
}

}  // namespace qel
