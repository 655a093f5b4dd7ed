#pragma once
// The recording of a run: what it was asked to play and where the paddles went, frame by frame.
#include <string>

#include "gameplay/simulation.h"

namespace quelbrin::sim_tool {

bool WriteRecording(const std::string& path, const SimulationOptions& options, const PaddleTrack& track,
                    std::string& why);
// Reads a recording; the options it was made with replace those given.
bool ReadRecording(const std::string& path, SimulationOptions& options, PaddleTrack& track, std::string& why);

}  // namespace quelbrin::sim_tool
