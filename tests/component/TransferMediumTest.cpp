#include "tests/support/component/ComponentTest.h"

namespace {

using namespace client;
using phone::Function;

// The media with which the transfer of a phone with these connections opens its file system for
// each of two commands.
std::vector<TelaMedium> MediaOfTwoCommands(const std::vector<TelaMedium>& connections) {
    const Platform platform;
    phone::Description description = phone::DrivePhone();
    description.connections.clear();
    for (const TelaMedium medium : connections) description.connections.push_back({medium});
    const phone::Phone phone(description);
    const Transfer transfer = OpenTransfer(phone);

    auto media = std::make_shared<std::vector<TelaMedium>>();
    phone::Intercept(phone::Every(Function::TELAOpenFS), [media](const phone::Call& call) {
        media->push_back(*call.Argument<TelaMedium*>(1));
        return std::optional<TelaResult>();
    });
    for (int command = 0; command < 2; ++command) {
        EXPECT_TRUE(Succeeded(transfer.Delete(CollectionOf({}))));
    }
    phone::ClearRules();
    return *media;
}

TEST(ConnectionMedium, IsChosenAnewForEachCommand) {
    EXPECT_EQ(MediaOfTwoCommands({0x01, 0x08, 0x02}), (std::vector<TelaMedium>{0x02, 0x02}));
    EXPECT_EQ(MediaOfTwoCommands({0x04, 0x10}), (std::vector<TelaMedium>{0x10, 0x10}));
    // Without a medium of its choice the transfer keeps the file system that it has.
    EXPECT_EQ(MediaOfTwoCommands({0x01, 0x20}), std::vector<TelaMedium>());
}

}  // namespace
