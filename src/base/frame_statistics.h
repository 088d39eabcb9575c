// TFPS: frame statistics, updated once per frame by the frame pass.
//
// FPS is the number of frames of the last whole interval (1000 ms), averagefps the mean of every
// FPS so far (started from 30), looptime the milliseconds between two updates, and multi the
// frame-time factor by which the camera scales its movement (written by the camera step).
#pragma once

#include <memory>

class TFPS {
  public:
    TFPS();
    int Update();

    int FPS = 60;
    int interval = 1000;
    int averagefps = 60;
    int framedrops = 0;
    int memory = 0;  // bytes in use on the heap at the last interval end
    int oldlooptime = 0;
    int looptime = 0;
    float multi = 0.0f;
    int old = 0;
    int totalfps = 30;
    int Ticks = 0;

    static inline int FrameCount = 0;
};

// Bytes the program holds on the heap.
int MemoryAllocated();

inline std::shared_ptr<TFPS> FrameStats;
