# Libraries of the ui-audio layer, linked into ch_engine.
