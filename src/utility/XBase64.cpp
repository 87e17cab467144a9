#include "utility/XBase64.h"

#include <cryptopp/base64.h>

#include "utility/XBufMalloc.h"
#include "utility/XString.h"

void DecodeBase64(std::wstring_view text, CXBuf& bytes) {
    CXBufMalloc encoded;
    CXStringHelper::StringToMultiByte(text, encoded, CP_ACP);

    CryptoPP::Base64Decoder decoder;
    decoder.Put(encoded.GetBuf(), encoded.GetSize());
    decoder.MessageEnd();

    const auto size = static_cast<size_t>(decoder.MaxRetrievable());
    bytes.Alloc(size);
    const CXLockHolder pin(bytes);
    decoder.Get(bytes.GetBuf(), size);
}
