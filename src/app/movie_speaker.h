// Joins the movies of the video library to the sound library, neither of which knows the other.
#pragma once

#include "video/res_webm.h"

std::unique_ptr<MovieSpeaker> CreateMovieSpeaker(int channels, int samplesPerSecond);
