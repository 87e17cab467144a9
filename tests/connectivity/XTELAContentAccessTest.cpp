#include "tests/connectivity/ContentAccessTest.h"

namespace {

using ContentAccess = ContentAccessTest;

TEST_F(ContentAccess, StaysOpenOnItsPhoneAndClosesBeforeItOpensAnother) {
    const phone::Phone other(phone::NamedPhone());
    CXTELAContentAccess& access = Access();
    const phone::Recording calls;

    access.Init(m_phone.SerialNumber(), 0x04);
    EXPECT_TRUE(calls.Functions().empty());

    access.Init(other.SerialNumber(), kTelaAnyMedium);
    EXPECT_EQ(
        calls.Functions(),
        (std::vector{Function::MEDEndOperation, Function::MEDClose, Function::MEDAPI_Terminate,
                     Function::MEDAPI_Initialize, Function::MEDOpen, Function::MEDBeginOperation}));
    EXPECT_EQ(phone::VersionOf(TelaFamily::MEDAPI), 0x26);
}

TEST_F(ContentAccess, IsClosedAfterAFailedInitAndOpensAtTheNext) {
    CXTELAContentAccess& access = Access();
    for (const Function step :
         {Function::MEDAPI_Initialize, Function::MEDOpen, Function::MEDBeginOperation}) {
        SCOPED_TRACE(phone::NameOf(step));
        access.Clear();
        phone::Fail(phone::Next(step), kTelaTimeout);

        EXPECT_EQ(TelaResultOf(ErrorOf([&] { Access(); })), kTelaTimeout);
        EXPECT_FALSE(access.IsOpen());
        EXPECT_FALSE(phone::IsInitialized(TelaFamily::MEDAPI));

        EXPECT_TRUE(Access().IsOpen());
    }
}

TEST_F(ContentAccess, ClosesEverythingWhateverThePhoneAnswers) {
    CXTELAContentAccess& access = Access();
    phone::Fail(phone::From(1), kTelaConnectionLost);

    access.Clear();

    EXPECT_FALSE(access.IsOpen());
    EXPECT_FALSE(phone::IsInitialized(TelaFamily::MEDAPI));
}

}  // namespace
