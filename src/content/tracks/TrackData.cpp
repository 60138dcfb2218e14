/*
 * Builds each track's generated data on first request and hands out the same record on every later
 * one.
 */
#include "content/tracks/TrackData.h"

#include <array>
#include <stdexcept>
#include <string>

namespace content {

// Members initialise in declaration order, which must keep line ahead of layout and terrain, and
// those ahead of geometry and scenery.
TrackData::TrackData(const TrackDef& d)
    : def(d),
      line(CentreLine::Build(d)),
      layout(BuildRaceLayout(line)),
      terrain(d, line),
      ground(terrain.BuildMesh()),
      geometry(BuildTrackGeometry(d, line, layout, terrain)),
      scenery(BuildScenery(d, line, terrain)) {}

const TrackData& TrackDataFor(int number) {
  if (number < 0 || number >= kTrackCount)
    throw std::out_of_range("no track number " + std::to_string(number));
  static std::array<std::unique_ptr<TrackData>, kTrackCount> built;
  auto& slot = built[static_cast<std::size_t>(number)];
  if (!slot) slot = std::make_unique<TrackData>(Tracks()[static_cast<std::size_t>(number)]);
  return *slot;
}

}  // namespace content
