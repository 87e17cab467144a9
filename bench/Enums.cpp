// Both kinds of Enum against their floor.

#include "bench/FloorEnum.h"
#include "bench/Lines.h"
#include "bench/Measure.h"
#include "bench/Photos.h"
#include "bench/Scene.h"

namespace bench {
namespace {

// The walk makes little besides the calls that its floor makes too, and so is held nearer to it.
constexpr FloorLimits kWalkLimits{.median = 1.05, .upper = 1.10};

// The product's Enum and the floor's, of the same photos, each followed by its check.
class EnumRace {
public:
    explicit EnumRace(int photos);

    Spread WalkRatio(int rounds);
    Spread RefreshRatio(int rounds);

private:
    Spread Ratio(int rounds, client::Flags flags, void (FloorEnum::*floorEnum)(IKEnum*),
                 const Work& between);
    void DropResults();

    Scene m_scene;
    const int m_photos;
    FloorHost m_floorHost;
    std::optional<FloorPhone> m_floorPhone;
    std::optional<FloorEnum> m_floor;
    // As the transfer holds the product's last result, the floor holds its own.
    ComPtr<IKEnum> m_floorResult;
    std::optional<client::Collection> m_productResult;
};

EnumRace::EnumRace(int photos) : m_photos(photos), m_floorHost(m_scene.Phone().SerialNumber()) {
    PutPhotos(m_scene.Phone(), photos);
    // Opens all that the product uses.
    Require(m_scene.Transfer().Enum());
    Require(m_scene.Transfer().Enum(client::kEnumUseContentAccess));
    m_floorPhone.emplace(m_scene.Phone().SerialNumber());
    m_floor.emplace(m_floorHost, *m_floorPhone);
}

// Each turn begins with neither side's last result alive. Otherwise a side would build its 10,000
// items beside the other's and in the holes that the other's run left in the heap, and its time
// would tell more of how the other allocates than of its own work.
void EnumRace::DropResults() {
    m_productResult.reset();
    m_scene.DropResult();
    m_floorResult = nullptr;
}

Spread EnumRace::Ratio(int rounds, client::Flags flags, void (FloorEnum::*floorEnum)(IKEnum*),
                       const Work& between) {
    const Side product{{[&] { m_productResult = Require(m_scene.Transfer().Enum(flags)); },
                        [&] {
                            Expect(m_productResult->Count() == m_photos,
                                   "The Enum did not list every photo.");
                        }}};
    const Side floor{{[&] {
                          m_floorResult = m_floorHost.NewCollection();
                          ((*m_floor).*floorEnum)(m_floorResult.Get());
                      },
                      [&] {
                          Expect(CountOf(m_floorResult.Get()) == m_photos,
                                 "The floor's Enum did not list every photo.");
                      }}};
    return PairedRatios(rounds, product, floor, between);
}

Spread EnumRace::WalkRatio(int rounds) {
    return Ratio(rounds, 0, &FloorEnum::Walk, [this] { DropResults(); });
}

// Without a refresh record each is a full one.
Spread EnumRace::RefreshRatio(int rounds) {
    return Ratio(rounds, client::kEnumUseContentAccess, &FloorEnum::Refresh, [this] {
        DropResults();
        m_scene.DeleteRefreshRecord();
    });
}

}  // namespace

Line WalkEnum(const Scale& scale) {
    EnumRace race(scale.photos);
    return FloorLine(scale,
                     L"Enum by walk of " + std::to_wstring(scale.photos) + L" photos with metadata",
                     race.WalkRatio(scale.enumRounds), kWalkLimits);
}

Line RefreshEnum(const Scale& scale) {
    EnumRace race(scale.photos);
    return FloorLine(
        scale,
        L"Enum by full refresh of " + std::to_wstring(scale.photos) + L" photos with metadata",
        race.RefreshRatio(scale.enumRounds));
}

}  // namespace bench
