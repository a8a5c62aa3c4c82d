// Carries the precompiled headers every test reuses.
