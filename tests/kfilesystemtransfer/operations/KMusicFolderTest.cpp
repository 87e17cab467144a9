#include <gtest/gtest.h>

#include "kfilesystemtransfer/operations/KMusicFolder.h"

TEST(KMusicFolder, ATrackGoesIntoAFolderOfItsArtistAndAlbum) {
    const struct {
        const wchar_t* plainFolder;
        const wchar_t* artist;
        const wchar_t* album;
        const wchar_t* musicFolder;
    } cases[] = {
        {LR"(E:\Media\Tracks\)", L"  Ann/Bo. ", L"Live: Side 2?",
         LR"(E:\Music\Ann_Bo_\Live_ Side 2_)"},
        {LR"(E:\Media)", L"", L"", LR"(E:\Music\Unknown Artist\Unknown Album)"},
        {LR"(E:\Media)", L"a\nb*c!d<e>f\"g|h\\i", L"x", LR"(E:\Music\a_b_c_d_e_f_g_h_i\x)"},
        {LR"(E:\Media)", L"a\tb\x01-\x1F+\x7F", L"\r\n", L"E:\\Music\\a_b_-_+\x7F\\__"},
        {LR"(\\Store\Audio\)", L"", L"A.B", LR"(\\Store\Audio\Unknown Artist\A_B)"},
        {LR"(\\Store\Audio)", L"", L"A.B", LR"(\\Store\Audio\Unknown Artist\A_B)"},
        // A name that means "here" or "above", or nothing at all, names no folder.
        {LR"(E:\Media)", L".", L"x", L""},
        {LR"(E:\Media)", L"x", L"..", L""},
        {LR"(E:\Media)", L"   ", L"x", L""},
        {LR"(E:\Media)", L"x", L" ", L""},
        {LR"(E:\Media)", L" . ", L"x", LR"(E:\Music\_\x)"},
    };
    for (const auto& [plainFolder, artist, album, musicFolder] : cases) {
        EXPECT_EQ(MusicFolderPath(plainFolder, artist, album), musicFolder)
            << artist << L"|" << album;
    }
}

TEST(KMusicFolder, ALongPathIsCutAt160Characters) {
    const std::wstring album(170, L'a');
    const std::wstring path = MusicFolderPath(LR"(E:\Media)", L"Ann", album);
    EXPECT_EQ(path, (LR"(E:\Music\Ann\)" + album).substr(0, 160));
}
