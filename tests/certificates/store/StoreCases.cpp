/*
 * Builds small field maps and store specs that tie certificate columns to screen controls. Each
 * function returns a fresh value, and the only static data is a constant table of column names, so
 * calls may come in any order and a test may alter its copy. A column name has no fixed control
 * across them: tt1 goes with text 1 in the field spec but with text 0 in the pages spec.
 */
#include "StoreCases.h"

namespace qel::testing {

using namespace cert;

FieldMap bufferedFields() {
    return {
        {"tt2", Ref::text(0), Conv::Text, u"환자의 성명"},      {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        {"tt12", Ref::text(3), Conv::Text, u"주소 (둘째 줄)"},  {"tt43", Ref::date(3), Conv::Text, u"발행 일자"},
        {"tt44", Ref::mask(4), Conv::BirthDate, u"생년월일"},   {"tn1", Ref::options(0), Conv::Pair, u"임상적추정/최종진단"},
        {"tt13", Ref::cell(0, 1, 2), Conv::Text, u"상병명 1"},
    };
}

FieldStoreSpec fieldSpec() {
    FieldStoreSpec s;
    s.sw = QStringLiteral("14");
    // tt11 and tt20 are rows 1 and 10 of the same column in grid 1, while tt21 is in grid 0, so a
    // store that mixes up rows or grids gives back the wrong text.
    s.fields = {
        {"tt1", Ref::text(1), Conv::Text, u"성명"},          {"tt10", Ref::mask(0), Conv::Text, u"챠트번호"},
        {"tt31", Ref::text(0), Conv::Text, u"주소"},         {"tt41", Ref::date(2), Conv::Text, u"발행일"},
        {"tt11", Ref::cell(1, 1, 1), Conv::Text, u"특기사항 1줄"}, {"tt20", Ref::cell(1, 10, 1), Conv::Text, u"특기사항 10줄"},
        {"tt21", Ref::cell(0, 1, 1), Conv::Text, u"병명 코드 1"},
    };
    s.list.parts = {ListPart{ListSource::Diagnose, {"tt41", "tt10", "tt1"}, -1, ListOrder::Number, ListOrder::Number, 50, 50}};
    return s;
}

RowSetSpec pagesSpec() {
    RowSetSpec s;
    s.sw = QStringLiteral("10");
    s.layout = RowSetLayout::Pages;
    s.header = {{"tt1", Ref::text(0), Conv::Text, u"수진자 성명"},
                {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
                {"tt31", Ref::text(1), Conv::Text, u"진단명"},
                {"tt41", Ref::date(0), Conv::Text, u"발행일자"}};
    s.grid = 0;
    // Static storage keeps the names valid after the return, whichever way lineFields holds them.
    static const char* const lines[] = {"tt11", "tt12", "tt13", "tt14", "tt15", "tt16", "tt17", "tt18", "tt19", "tt20",
                                        "tt21", "tt22", "tt23", "tt24", "tt25", "tt26", "tt27", "tt28", "tt29", "tt30"};
    // The twenty names run from tt11 to tt30 and must stay clear of the header's tt1, tt10, tt31
    // and tt41, or one column would be given two values.
    s.lineFields.assign(std::begin(lines), std::end(lines));
    s.gridLabel = u"수술 FINDING";
    s.list.parts = {ListPart{ListSource::Diagnose, {"tt41", "tt10", "tt1"}, 0}};
    return s;
}

RowSetSpec linesSpec() {
    RowSetSpec s;
    s.sw = QStringLiteral("20");
    s.layout = RowSetLayout::Lines;
    s.header = {{"tt11", Ref::text(0), Conv::Text, u"문서번호"},
                {"tt12", Ref::text(1), Conv::Text, u"요양기관 명칭"},
                {"tt13", Ref::text(2), Conv::Text, u"요양기관 기호"},
                {"tt14", Ref::text(3), Conv::Text, u"건수총계"},
                {"tt21", Ref::date(0), Conv::Text, u"신청일"}};
    s.grid = 0;
    // The order is part of the spec and is not numeric: tt31 and tt32 come after tt41. None of the
    // eight is also a header column.
    s.lineFields = {"tt36", "tt37", "tt38", "tt39", "tt40", "tt41", "tt31", "tt32"};
    s.gridLabel = u"청구 내역";
    s.list.parts = {ListPart{ListSource::Diagnose, {"tt12", "tt13", "tt14"}, 1}};
    return s;
}

PerControlSpec perControlSpec() {
    PerControlSpec s;
    s.sw = QStringLiteral("25");
    // Controls count from 0, so five masks and twenty texts end at mask 4 and text 19; the boxes
    // named below have to stay inside those ranges.
    s.masks = 5;
    s.texts = 20;
    s.options = {{0, 0}, {0, 1}};
    s.nameBox = Ref::text(1);
    s.issueDate = Ref::date(0);
    s.labels = {{Ref::text(15), u"의료기관 명칭"}, {Ref::mask(3), u"수급권자 주민등록번호"}};
    return s;
}

}  // namespace qel::testing
