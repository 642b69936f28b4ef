// The reward wheel's motion: full speed for a while, then slowing down evenly to a stop, with the
// pointer's clicks at the sector borders and the sector under the pointer.
#pragma once

class RouletteSpin {
public:
    // What one frame of turning did: the new rotation and whether a border passed the pointer.
    struct Step {
        float rotation = 0;
        bool crossedBorder = false;
    };

    RouletteSpin() = default;
    // Seconds at full speed, seconds of slowing down, full speed in degrees per second.
    RouletteSpin(float fullSpeedTime, float slowingTime, float speed);

    bool isTurning() const { return m_speed > 0; }
    float speed() const { return m_speed; }
    // Turns the wheel (rotation in degrees, turning towards negative angles) for dt seconds
    // among `sectors` sectors. The rotation returned stays within (-360, 0].
    Step step(float rotation, float dt, int sectors);
    void stop() { m_speed = 0; }

    // The sector under the pointer at that rotation: 0 ... sectors - 1, also for angles of any
    // sign and size and for counts that do not divide 360.
    static int sectorAt(float rotation, int sectors);

private:
    void slowDown(float dt);

    float m_fullSpeedTime = 0;
    float m_slowingTime = 0;
    float m_slowingTimeInitial = 0;
    float m_speed = 0;
    float m_speedInitial = 0;
};
