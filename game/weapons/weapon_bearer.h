// WeaponBearer: what a weapon and its field of view read from, and ask of, the character that
// holds them. The character implements it; a weapon keeps a reference for its whole life (the
// character owns the weapon, so it always outlives it).
#pragma once

namespace brakko {

class WeaponUser;

class WeaponBearer {
public:
    // The user's own character (its reach is longer).
    virtual bool IsPlayer() const = 0;
    // Current size factor; 1 at normal size.
    virtual float ScaleRatio() const = 0;
    // Body radius in metres (capsule radius x ScaleRatio).
    virtual float Size() const = 0;
    // Ends the running attack (the hit moment came).
    virtual void SetIsAttacking(bool attacking) = 0;
    // The weapon model the appearance shows, or null.
    virtual WeaponUser* HeldWeaponModel() const = 0;

protected:
    ~WeaponBearer() = default;
};

}  // namespace brakko
