/*
 * Supplies the five fixed lists of fee classes, each chosen by its FeeList value. The lists are
 * built together on the first call and live until the program ends, so callers may keep the
 * returned reference. Since an entry is identified by its position, new entries belong at the end
 * of a list; one inserted earlier would shift the meaning of the codes already stored.
 */
#include "FeeClasses.h"

namespace qel::pickers {

namespace {

QStringList listOf(std::initializer_list<const char16_t*> entries) {
    QStringList l;
    for (const char16_t* e : entries) l << QString::fromUtf16(e);
    return l;
}

}  // namespace

const QStringList& feeList(FeeList list) {
    static const QStringList a = listOf(
        {u"00.All", u"01.일반적용", u"02.응급의료관리료", u"03.회송료", u"04.진찰료기타", u"05.일반입원료", u"06.내,소,정신과 입원료",
         u"07.집중치료실료", u"08.격리병실 입원료", u"09.분만관련 관리료", u"10.무균치료", u"11.입원료기타", u"12.내복약", u"13.외용약",
         u"14.처방전 내복약", u"15.처방전 외용약", u"16.피하근육내 주사", u"17.정맥내 주사", u"18.수액제 100ml 이하", u"19.수액제 101~500ml",
         u"20.수액제 501ml 이상", u"21.기타 주사", u"22.주사 특정재료", u"23.마취", u"24.이학요법,물리치료", u"25.정신요법", u"26.처치",
         u"27.수술", u"28.수혈", u"29.캐스트", u"30.기능검사", u"31.기타검사", u"32.방사선촬명,판독 동시", u"33.방사선 촬영",
         u"34.방사선 판독", u"35.방사선 재료", u"36.방사선 치료", u"37.방사선 특수 촬영", u"38.CT", u"39.MRI", u"40.급여식대", u"41.안치료",
         u"42.보조기 장착료", u"43.마취전문의번호", u"44.마취전문의주민번호", u"45.마취전문의 성명", u"46.지정진료료", u"47.보열,교정료",
         u"48.확인수수료", u"49.이송료", u"50.특정기호", u"51.퇴원후조제료", u"52.자보,산재 기타", u"53.명세서 메모", u"54.캐스트재료(석고)",
         u"55.캐스트재료(합성수지)"});
    static const QStringList b = listOf(
        {u"00.구분없슴", u"01.행위료산정않함.", u"02.수탁검사(30%,10%)", u"03.수탁검사(23%,7%)", u"04.수탁검사(15%,5%)",
         u"05.수탁검사(10%,3%)", u"06.수탁검사기타", u"07.수탁검사 재료대", u"08.Splint Cast,석고 Splint Roll", u"09.합성수지 Splint",
         u"10.Cast 절할 사용료", u"11.Cast 수리료", u"12.Cast 제거료", u"13.불임수술", u"14.야간공휴가산않함."});
    static const QStringList c = listOf(
        {u"00.구분없슴", u"01.진찰료", u"02.입원료", u"03.내복약", u"04.외용약", u"05.주사제", u"06.마취", u"07.재활,물리", u"08.신경요법",
         u"09.처치", u"10.수술", u"11.수혈", u"12.캐스트", u"13.기능검사", u"14.기타검사", u"15.방사선", u"16.CT", u"17.MRI", u"18.식대",
         u"19.안치료", u"20.보조기장착료", u"21.병실차액", u"22.지정진료료", u"23.보철,교정료", u"24.전화료", u"25.제증명료", u"26.확인수수료",
         u"27.기타"});
    // In this list the printed numbers jump from 4 to 7, so position and number part: "8.일반재료대"
    // stands at position 6. In the other four lists the two agree throughout.
    static const QStringList d = listOf({u"0.구분없슴.", u"1.수가", u"2.준용", u"3.국산보험등제약", u"4.수입.원료.조(제)제약",
                                         u"7.협약재료대", u"8.일반재료대"});
    static const QStringList e = listOf({u"0.구분없슴", u"1.마약", u"2.습관성약"});
    switch (list) {
        case FeeList::A: return a;
        case FeeList::B: return b;
        case FeeList::C: return c;
        case FeeList::D: return d;
        case FeeList::E: return e;
    }
    // Reached only by a value outside the enumeration, which gets list A, so the function has a
    // valid reference to return in that case too.
    return a;
}

}  // namespace qel::pickers
