#include "bench/Photos.h"

namespace bench {
namespace {

constexpr DWORD kPhotoBytes = 2 << 20;

phone::File PhotoFile(DWORD number, DWORD thumbnailBytes) {
    phone::Image image{.texts = {{ImageText::Make, L"Korvid"},
                                 {ImageText::Model, L"K70"},
                                 {ImageText::DateTime, L"2010:11:23 12:00:00"}},
                       .words = {{ExifWord::PixelXDimension, 2592},
                                 {ExifWord::PixelYDimension, 1944},
                                 {ExifWord::Orientation, 1}}};
    if (thumbnailBytes != 0)
        image.thumbnail = phone::Bytes::Generated(thumbnailBytes, number).All();
    return {.bytes = phone::Bytes::Generated(kPhotoBytes, number),
            .metadata = std::move(image),
            .contentType = L"image/jpeg"};
}

}  // namespace

void PutPhotos(phone::Phone& phone, int count, int folderDepth, DWORD thumbnailBytes) {
    std::wstring folder = kPhotoFolder;
    const int perFolder = (count + folderDepth - 1) / folderDepth;
    for (int number = 0; number < count; ++number) {
        if (number != 0 && number % perFolder == 0) folder += L"Deeper\\";
        phone.AddFile(folder + L"Photo" + std::to_wstring(number) + L".jpg",
                      PhotoFile(static_cast<DWORD>(number), thumbnailBytes));
    }
}

void TakePhotos(phone::Phone& phone, int count) {
    for (int number = 0; number < count; ++number) {
        phone.AddFile(std::wstring(kPhotoFolder) + L"New" + std::to_wstring(number) + L".jpg",
                      PhotoFile(static_cast<DWORD>(number), 0));
    }
}

}  // namespace bench
