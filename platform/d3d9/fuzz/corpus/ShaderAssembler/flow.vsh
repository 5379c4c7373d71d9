vs_3_0
dcl_position v0
dcl_texcoord0 o1.xy
dcl_position o0
defi i0, 3, 1, 2, 0
defb b0, true
mov r0, c0
loop aL, i0
add r0, r0, c[aL + 4]
endloop
if b0
setp_gt p0, r0, c1
(!p0.x) mov r0, -c2_abs.wzyx
else
call l1
endif
mov o0, v0
mov o1.xy, r0
ret
label l1
mova a0.x, c3.x
mov r0, c[a0.x + 2]
ret
